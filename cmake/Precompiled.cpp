// Compiles nothing itself: the target that builds the precompiled headers every layer reuses.
