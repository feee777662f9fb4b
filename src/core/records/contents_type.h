#pragma once

// The kind of an item wherever a kind must be passed (storage keys, players,
// personal lists). Only the first four have lists of their own.
enum class ContentsType {
    movie,
    episod,
    series,
    channel,
    program,
    file,
    m3u,
    none,
};
