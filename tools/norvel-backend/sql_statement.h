#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement; values go in through bind(), never into the SQL text.
// Every failure throws std::runtime_error with SQLite's message.
class SqlStatement {
public:
    SqlStatement(sqlite3 *db, const char *sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqlStatement &bind(int index, const QString &value);
    SqlStatement &bind(int index, qint64 value);

    // True while there is a row to read; false once the statement is done.
    bool step();
    // Runs a statement that gives no rows.
    void run();

    QString text(int column) const;
    qint64 integer(int column) const;

private:
    [[noreturn]] void fail(const char *what) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};
