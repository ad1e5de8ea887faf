#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/resources/Resources.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::render {

std::vector<Image> MipChain(Image picture, std::vector<std::vector<uint8_t>> storage) {
  std::vector<Image> levels;
  levels.push_back(std::move(picture));
  for (size_t i = 1; levels.back().width > 1 || levels.back().height > 1; ++i)
    levels.push_back(levels.back().HalfSize(i < storage.size() ? std::move(storage[i]) : std::vector<uint8_t>()));
  return levels;
}

bool AllOpaque(const Image& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255) return false;
  return !image.rgba.empty();
}

namespace {

struct Job {
  std::filesystem::path file;
  uint64_t decoding = 0;
  int width = 0, height = 0;
  uint64_t frame = 0;  // the frame count when it was queued
  // Room for each level's pixels, taken by the drawing thread: freed there
  // once uploaded, it is the drawing thread's heap that gets it back.
  std::vector<std::vector<uint8_t>> storage;
  bool started = false, done = false;
  std::optional<DecodedPicture> result;
  size_t bytes = 0;  // of result, while it is held here
};

// The room for the levels of a picture of w x h.
std::vector<std::vector<uint8_t>> LevelStorage(int w, int h) {
  std::vector<std::vector<uint8_t>> storage;
  for (;;) {
    storage.emplace_back().reserve(static_cast<size_t>(w) * h * 4);
    if (w <= 1 && h <= 1) return storage;
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
}

// The file's picture as the renderer would make it, in storage; nothing
// logged here (the renderer decodes a failed one again itself, and says why).
std::optional<DecodedPicture> Decode(const std::filesystem::path& file, std::vector<std::vector<uint8_t>> storage) {
  Resources::SharedText bytes = Resources::ReadText(file);  // a large file is mapped, not copied
  if (!bytes || storage.empty()) return std::nullopt;
  Image image = Image::DecodePng(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(),
                                 std::move(storage[0]));
  if (image.Empty()) return std::nullopt;
  DecodedPicture picture;
  picture.opaque = AllOpaque(image);
  picture.levels = MipChain(std::move(image), std::move(storage));
  return picture;
}

class Pool {
 public:
  ~Pool() { Stop(); }

  void Enable(bool on) {
#ifdef __EMSCRIPTEN__
    on = false;  // a page has no threads of its own here
#endif
    if (!on) {
      Stop();
      return;
    }
    std::lock_guard lock(mutex_);
    enabled_ = true;
  }
  bool Enabled() {
    std::lock_guard lock(mutex_);
    return enabled_;
  }

  void Start(const Image& image) {
    std::lock_guard lock(mutex_);
    if (!enabled_ || jobs_.count(image.decoding)) return;
    auto job = std::make_shared<Job>();
    job->file = image.source;
    job->decoding = image.decoding;
    job->width = image.width;
    job->height = image.height;
    job->frame = frame_;
    job->storage = LevelStorage(image.width, image.height);
    jobs_[image.decoding] = job;
    queue_.push_back(job);
    if (threads_.size() < static_cast<size_t>(PictureDecoder::WORKERS)) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the drawing thread decodes what is queued when it takes it.
      }
    }
    wake_.notify_one();
  }

  std::optional<DecodedPicture> Take(const Image& image) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(image.decoding);
    if (it == jobs_.end()) return std::nullopt;
    std::shared_ptr<Job> job = it->second;
    jobs_.erase(it);
    Release(*job);
    if (!job->started) {
      // Still queued: quicker here than waiting for a worker to come to it.
      job->started = true;
      lock.unlock();
      job->result = Decode(job->file, std::move(job->storage));
      job->done = true;
    } else {
      done_.wait(lock, [&] { return job->done; });
    }
    std::optional<DecodedPicture> result = std::move(job->result);
    if (result && (result->levels[0].width != image.width || result->levels[0].height != image.height))
      return std::nullopt;  // the file changed since its header was read
    return result;
  }

  void EndFrame() {
    std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      Job& job = *it->second;
      // One a worker has in hand goes once it is done; one still queued is
      // marked so that no worker starts it.
      if (job.frame < frame_ && (job.done || !job.started)) {
        job.started = true;
        Release(job);
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
    ++frame_;
    // Once a frame's pictures are all uploaded, what their decoding used is
    // given back: the workers' heaps would otherwise keep it, beside what
    // the drawing thread goes on to use.
    if (decodedSinceTrim_ && jobs_.empty() && queue_.empty()) {
      decodedSinceTrim_ = false;
#ifdef __GLIBC__
      malloc_trim(0);
#endif
    }
  }

  int Pending() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size());
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Only so far ahead of the drawing thread: what is held waits for its
      // upload, and on top of the frame's own memory.
      wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && held_ < PictureDecoder::MAX_HELD_BYTES); });
      if (stopping_) return;
      std::shared_ptr<Job> job = std::move(queue_.front());
      queue_.pop_front();
      if (job->started) continue;  // taken and decoded by the drawing thread meanwhile
      job->started = true;
      lock.unlock();
      std::optional<DecodedPicture> result = Decode(job->file, std::move(job->storage));
      lock.lock();
      job->result = std::move(result);
      job->done = true;
      decodedSinceTrim_ = true;
      if (job->result && jobs_.count(job->decoding) && jobs_[job->decoding] == job) {
        for (const Image& level : job->result->levels) job->bytes += level.rgba.size();
        held_ += job->bytes;
      }
      done_.notify_all();
    }
  }

  // The job's result no longer counts as held here (taken or dropped).
  void Release(Job& job) {
    held_ -= job.bytes;
    job.bytes = 0;
    wake_.notify_all();
  }

  void Stop() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      enabled_ = false;
      stopping_ = true;
      threads.swap(threads_);
      wake_.notify_all();
    }
    for (std::thread& t : threads) t.join();
    std::lock_guard lock(mutex_);
    queue_.clear();
    jobs_.clear();
    held_ = 0;
    stopping_ = false;
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::map<uint64_t, std::shared_ptr<Job>> jobs_;  // by the image's decoding number
  std::vector<std::thread> threads_;
  uint64_t frame_ = 0;
  size_t held_ = 0;  // bytes decoded and not yet taken
  bool decodedSinceTrim_ = false;
  bool enabled_ = false, stopping_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void PictureDecoder::SetEnabled(bool on) { ThePool().Enable(on); }
bool PictureDecoder::Enabled() { return ThePool().Enabled(); }

void PictureDecoder::Start(const Image& image) {
  if (image.source.empty() || !image.PixelsLetGo()) return;
  ThePool().Start(image);
}

std::optional<DecodedPicture> PictureDecoder::Take(const Image& image) {
  if (image.source.empty() || !image.PixelsLetGo()) return std::nullopt;
  return ThePool().Take(image);
}

void PictureDecoder::EndFrame() { ThePool().EndFrame(); }
int PictureDecoder::Pending() { return ThePool().Pending(); }

}  // namespace engine::render
