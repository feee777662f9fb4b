// The keyboard's media keys as the screens see them: each its own key, so that play
// only plays and pause only pauses, and a held key does not repeat the step.
#include "ui/focus/physical_key.h"

#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

TEST(PhysicalKey, TheMediaKeys)
{
    const struct {
        Qt::Key qtKey;
        Key key;
    } cases[] = {
        {Qt::Key_MediaTogglePlayPause, Key::MediaPlayPause},
        {Qt::Key_MediaPlay, Key::MediaPlay},
        {Qt::Key_MediaPause, Key::MediaPause},
        {Qt::Key_MediaStop, Key::MediaStop},
        {Qt::Key_MediaNext, Key::MediaNext},
        {Qt::Key_MediaPrevious, Key::MediaPrevious},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(PhysicalKey::of(c.qtKey, 0, false), c.key);
        EXPECT_TRUE(PhysicalKey::isMedia(c.key));
        EXPECT_EQ(PhysicalKey::of(c.qtKey, 0, true), Key::Other) << "held";
    }
    for (const Key other : {Key::Space, Key::Escape, Key::Mute, Key::Digit0, Key::Other})
        EXPECT_FALSE(PhysicalKey::isMedia(other)) << other;
}

} // namespace
