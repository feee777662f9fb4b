#pragma once

#include <QByteArray>

#include <simdjson.h>

#include <cstdlib>
#include <memory>
#include <mutex>

// What every simdjson reading of a provider list needs: the bytes in the form the
// parser reads them, and a parser whose buffers have already grown.

// simdjson reads up to SIMDJSON_PADDING bytes past the end of its input (their content
// does not matter). When those bytes lie in the bytes' own allocation or in the memory
// page of their last byte, the parser reads the bytes where they are: a copy of a
// 100 MB list costs more than parsing it. Otherwise (about one list in sixty), and
// under memory checkers, it reads a copy. A big copy asks for huge pages where the
// kernel offers them: fresh memory costs a page fault per 4 KB otherwise.
class SimdjsonInput {
public:
    explicit SimdjsonInput(const QByteArray &bytes);

    // Null when a needed copy could not be made.
    const char *data() const { return m_data; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_size + simdjson::SIMDJSON_PADDING; }

private:
    static bool canReadInPlace(const QByteArray &bytes);

    struct Free {
        void operator()(char *p) const { std::free(p); }
    };

    size_t m_size;
    const char *m_data = nullptr;
    std::unique_ptr<char, Free> m_copy;
};

// A parser's buffers grow to the biggest list it has read, and first touching fresh
// memory is what a big list costs most; so the last parser is kept for the next list.
// Lists read at the same time get parsers of their own; the biggest one is kept.
// Its buffers are about six times the biggest list (over 300 MB for 150,000 movies),
// so whoever reads a batch of lists lets it go at the end.
class SimdjsonParserLease {
public:
    SimdjsonParserLease();
    ~SimdjsonParserLease();
    // Hands the kept parser over (null when none), for the caller to free.
    static std::unique_ptr<simdjson::ondemand::parser> takeKept();
    SimdjsonParserLease(const SimdjsonParserLease &) = delete;
    SimdjsonParserLease &operator=(const SimdjsonParserLease &) = delete;

    simdjson::ondemand::parser &operator*() { return *m_parser; }

private:
    // A parser for lists above this is dropped after use.
    static constexpr size_t kKeptCapacity = size_t(512) << 20;
    static inline std::mutex s_mutex;
    static inline std::unique_ptr<simdjson::ondemand::parser> s_kept;
    std::unique_ptr<simdjson::ondemand::parser> m_parser;
};
