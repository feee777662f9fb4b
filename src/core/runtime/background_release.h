#pragma once

#include <QThreadPool>
#include <tuple>
#include <utility>

// Drops the given values (record lists, as a rule) on a worker thread. Freeing a
// catalogue of 100,000 records takes 100 ms and more, too long for the UI thread
// at a reload or a playlist switch. Values still shared elsewhere only lose one
// reference there. The values must be safe to release from another thread
// (implicitly shared Qt containers, std::shared_ptr to plain records).
template <class... Values> void releaseInBackground(Values &&...values)
{
    QThreadPool::globalInstance()->start(
        [held = std::make_tuple(std::forward<Values>(values)...)]() mutable { held = {}; });
}
