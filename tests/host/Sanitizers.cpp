// SDL's video loads libdbus (screen-saver inhibition, input methods), which keeps global state
// until the process ends; under the leak checker that reads as a leak of ours.
#ifdef KORVEL_SANITIZED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
