#pragma once

namespace korvel {

class TypeRegistry;

/// Registers AudioSource (allowed in scene packages) and the loader of sound resources (.mp3, .wav,
/// .ogg). The app also adds an AudioSystem to the engine.
void RegisterAudioTypes(TypeRegistry& types);

} // namespace korvel
