// The OpenGL 3.3 core functions the renderer uses, loaded at run time through
// SDL_GL_GetProcAddress. Only GL.cpp and the GL renderer's files include this.
#pragma once
#include <GL/glcorearb.h>

// Kept to what OpenGL ES 3.0 also offers, so the same calls run on phones and
// WebGL 2. Add a function here and it is declared and loaded with the rest.
#define ENGINE_GL_FUNCTIONS(X)                                       \
  X(PFNGLGETSTRINGPROC, GetString)                                   \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                               \
  X(PFNGLGETERRORPROC, GetError)                                     \
  X(PFNGLVIEWPORTPROC, Viewport)                                     \
  X(PFNGLSCISSORPROC, Scissor)                                       \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                 \
  X(PFNGLCLEARPROC, Clear)                                           \
  X(PFNGLENABLEPROC, Enable)                                         \
  X(PFNGLDISABLEPROC, Disable)                                       \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                   \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                   \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                   \
  X(PFNGLCULLFACEPROC, CullFace)                                     \
  X(PFNGLFRONTFACEPROC, FrontFace)                                   \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                               \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                 \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                 \
  X(PFNGLFINISHPROC, Finish)                                         \
  X(PFNGLFLUSHPROC, Flush)                                           \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                           \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                 \
  X(PFNGLBUFFERDATAPROC, BufferData)                                 \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                           \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                       \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                 \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                       \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)       \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)               \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)               \
  X(PFNGLCREATESHADERPROC, CreateShader)                             \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                             \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                           \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                               \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                     \
  X(PFNGLDELETESHADERPROC, DeleteShader)                             \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                           \
  X(PFNGLATTACHSHADERPROC, AttachShader)                             \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                               \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                             \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                   \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                 \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                 \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                   \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                   \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                   \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                   \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                   \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                     \
  X(PFNGLGENTEXTURESPROC, GenTextures)                               \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                         \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                               \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                           \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                 \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                           \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                         \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                 \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                             \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)           \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                       \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                 \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                       \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)       \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)             \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                     \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)               \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                     \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)         \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// Functions a context may lack (WebGL 2 keeps no program binaries); null then.
#define ENGINE_GL_OPTIONAL_FUNCTIONS(X)                              \
  X(PFNGLGETPROGRAMBINARYPROC, GetProgramBinary)                     \
  X(PFNGLPROGRAMBINARYPROC, ProgramBinary)                           \
  X(PFNGLPROGRAMPARAMETERIPROC, ProgramParameteri)

namespace engine::gl {

// Turns one list entry into a declaration of a function pointer: X(PFNGLCLEARPROC, Clear) becomes
// "extern PFNGLCLEARPROC Clear;", and Load looks the same entry up as "glClear" by putting "gl"
// before the name. An entry therefore has to be spelt exactly as OpenGL spells the function after
// its prefix. Its type has to be that function's own too: the loader casts the address with
// reinterpret_cast, so the compiler cannot notice a wrong one. Calls look like plain function
// calls but go through the pointer, which is null until Load has run.
#define ENGINE_GL_DECLARE(type, name) extern type name;
// GL.cpp expands these same two lists again for the definitions and for the loading, so the three
// cannot drift apart. The list an entry stands in decides what its absence means: one missing here
// makes Load fail, one missing from the optional list just leaves its pointer null. Code that
// calls an optional function has to test it first, as the renderer's CacheUsable does with all
// three before it touches program binaries. A class with a method of the same name hides the
// pointer, so GLRenderer::Finish has to write gl::Finish() or it would call itself.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

// Loads every function through the current context's loader; false (and a
// log line naming the first missing one) when one is absent.
bool Load();
// True once a Load has found every required function; the optional ones may still be null then.
// Load clears the flag as it starts, so a later run that fails turns it false again even after an
// earlier success. GLRenderer::Init skips Load while this is true and goes on with the pointers
// already found, and its Release deletes no GL objects while it is false, since the delete
// functions may themselves be null. It only reads a flag: it does not tell whether a context is
// current.
bool Loaded();

}  // namespace engine::gl
