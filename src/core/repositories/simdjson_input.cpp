/*
 * Gives simdjson a padded view of a list's bytes, borrowed where possible and copied otherwise,
 * and lends out a parser that survives between lists. A borrowed view points into the caller's
 * QByteArray, which must stay alive and unchanged as long as the input is read. One idle parser is
 * shared by all threads; its mutex is held while a parser is taken or returned, not while it
 * parses.
 */
#include "repositories/simdjson_input.h"

#include <cstdint>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

using simdjson::SIMDJSON_PADDING;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckedMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kCheckedMemory = true;
#else
constexpr bool kCheckedMemory = false;
#endif
#else
constexpr bool kCheckedMemory = false;
#endif

} // namespace

SimdjsonInput::SimdjsonInput(const QByteArray &bytes) : m_size(size_t(bytes.size()))
{
    if (canReadInPlace(bytes)) {
        m_data = bytes.constData();
        return;
    }
    constexpr size_t hugePage = size_t(2) << 20;
    const size_t needed = m_size + SIMDJSON_PADDING;
    char *copy = nullptr;
    if (m_size >= 4 * hugePage) {
        // aligned_alloc wants a size that is a multiple of the alignment: 9 MB plus padding
        // becomes 10 MB.
        const size_t rounded = (needed + hugePage - 1) / hugePage * hugePage;
        copy = static_cast<char *>(std::aligned_alloc(hugePage, rounded));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (copy)
            madvise(copy, rounded, MADV_HUGEPAGE);
#endif
    } else {
        copy = static_cast<char *>(std::malloc(needed));
    }
    if (copy) {
        std::memcpy(copy, bytes.constData(), m_size);
        std::memset(copy + m_size, 0, SIMDJSON_PADDING);
    }
    m_copy.reset(copy);
    m_data = copy;
}

bool SimdjsonInput::canReadInPlace(const QByteArray &bytes)
{
    // Empty input must leave here, since the address of its last byte below would lie before the
    // buffer.
    if (kCheckedMemory || bytes.isEmpty())
        return false;
    // (Bytes that are only a view of someone else's memory have no capacity at all.)
    if (bytes.capacity() - bytes.size() >= qsizetype(SIMDJSON_PADDING))
        return true;
    // Pages are at least 4 KB: padding in the 4 KB block of the last byte is mapped.
    const auto last = reinterpret_cast<std::uintptr_t>(bytes.constData() + bytes.size() - 1);
    // With 64 bytes of padding, a last byte at block offset 4000 passes (4064), one at 4040 does
    // not (4104).
    return last / 4096 == (last + SIMDJSON_PADDING) / 4096;
}

SimdjsonParserLease::SimdjsonParserLease()
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    // The move leaves s_kept null, so a lease taken meanwhile makes its own parser.
    m_parser = std::move(s_kept);
    if (!m_parser)
        m_parser = std::make_unique<simdjson::ondemand::parser>();
}

SimdjsonParserLease::~SimdjsonParserLease()
{
    if (m_parser->capacity() > kKeptCapacity)
        return;
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_kept || s_kept->capacity() < m_parser->capacity())
        s_kept = std::move(m_parser);
}

std::unique_ptr<simdjson::ondemand::parser> SimdjsonParserLease::takeKept()
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    return std::move(s_kept);
}
