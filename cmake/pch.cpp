// The translation unit that carries the build's one precompiled header.
