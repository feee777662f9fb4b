#pragma once

#include <atomic>
#include <memory>

struct mpv_handle;

// One mpv instance, shared by the engine that drives it and the video renderer that
// draws it: whichever lets go last frees it, so a render context is always freed
// (on the render thread) before its mpv instance. Freeing happens on a background
// thread because mpv may take a while to close a stream; all such threads are joined
// when the process exits. The flags are written by the render thread and read on
// the UI thread.
class MpvHandle {
public:
    // mpv_create() with the C numeric locale that mpv needs; null when libmpv is missing or
    // mpv cannot start.
    static std::shared_ptr<MpvHandle> create();
    ~MpvHandle();
    MpvHandle(const MpvHandle &) = delete;
    MpvHandle &operator=(const MpvHandle &) = delete;

    mpv_handle *get() const { return m_mpv; }

    // One render context per instance: a video item claims it before creating one.
    bool claimRenderContext() { return !m_renderContextTaken.exchange(true); }
    void releaseRenderContext() { m_renderContextTaken = false; }
    bool hasRenderContext() const { return m_renderContextTaken; }
    // Freeing a render context while a file plays makes mpv drop the video track;
    // the next render context asks for it again.
    std::atomic<bool> videoLost{false};

private:
    explicit MpvHandle(mpv_handle *mpv) : m_mpv(mpv) {}
    mpv_handle *m_mpv;
    std::atomic<bool> m_renderContextTaken{false};
};
