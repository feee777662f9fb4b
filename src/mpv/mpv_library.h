#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QString>

// Every libmpv function the player calls. Kept in one list so that each is declared
// and looked up under the same name, typed from mpv's own headers.
#define NORVEL_MPV_FUNCTIONS(X)                                                                                        \
    X(mpv_create)                                                                                                      \
    X(mpv_initialize)                                                                                                  \
    X(mpv_terminate_destroy)                                                                                           \
    X(mpv_error_string)                                                                                                \
    X(mpv_free)                                                                                                        \
    X(mpv_set_option)                                                                                                  \
    X(mpv_set_option_string)                                                                                           \
    X(mpv_set_property)                                                                                                \
    X(mpv_set_property_async)                                                                                          \
    X(mpv_get_property)                                                                                                \
    X(mpv_get_property_string)                                                                                         \
    X(mpv_command_async)                                                                                               \
    X(mpv_observe_property)                                                                                            \
    X(mpv_wait_event)                                                                                                  \
    X(mpv_set_wakeup_callback)                                                                                         \
    X(mpv_render_context_create)                                                                                       \
    X(mpv_render_context_free)                                                                                         \
    X(mpv_render_context_render)                                                                                       \
    X(mpv_render_context_update)                                                                                       \
    X(mpv_render_context_set_update_callback)

// libmpv, opened with dlopen rather than linked: linking it makes every start of the
// program load its ~230 libraries (codecs, X11, Wayland, GL) before main, player or not.
// The library is never closed, since mpv's threads may outlive whatever used it last.
class MpvLibrary {
public:
    // The libmpv the player uses, opened on the first call (once, from any thread) under
    // the soname of the headers' major version (libmpv.so.2).
    static const MpvLibrary &instance();

    // Opens a library by file name and looks up every function in it.
    explicit MpvLibrary(const char *fileName);
    MpvLibrary(const MpvLibrary &) = delete;
    MpvLibrary &operator=(const MpvLibrary &) = delete;

    // Whether every function was found; otherwise error() says what was missing.
    bool isLoaded() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

#define NORVEL_MPV_MEMBER(name) decltype(&::name) name = nullptr;
    NORVEL_MPV_FUNCTIONS(NORVEL_MPV_MEMBER)
#undef NORVEL_MPV_MEMBER

private:
    QString m_error;
};

// For code that holds an mpv_handle or render context: the library was loaded to make it.
inline const MpvLibrary &libmpv()
{
    return MpvLibrary::instance();
}
