# Writes OUTPUT: the QObject base of the views' Strings singleton, one QString property per
# key of the English catalogue (INPUT), so that qmllint knows every key a view reads.
# Run as: cmake -DINPUT=en.json -DOUTPUT=string_keys.h -P generate_string_keys.cmake

cmake_minimum_required(VERSION 3.20)

file(READ "${INPUT}" catalogue)
string(JSON count LENGTH "${catalogue}")
math(EXPR last "${count} - 1")

# A key that is a C++ keyword (or one of Qt's macros) cannot name a getter: C++ and QML read
# it with text().
set(cxx_keywords
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class co_await co_return co_yield compl concept const const_cast consteval constexpr
    constinit continue decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not
    not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires
    return short signed sizeof static static_assert static_cast struct switch template this
    thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
    wchar_t while xor xor_eq
    # Qt's own macros
    signals slots emit foreach forever)

set(properties "")
set(getters "")
foreach(index RANGE ${last})
  string(JSON key MEMBER "${catalogue}" ${index})
  if(NOT key MATCHES "^[a-z_][a-z0-9_]*$")
    message(FATAL_ERROR "string key '${key}' is no identifier")
  endif()
  if(key IN_LIST cxx_keywords)
    continue()
  endif()
  string(APPEND properties "    Q_PROPERTY(QString ${key} READ ${key} NOTIFY textsChanged FINAL)\n")
  string(APPEND getters "    QString ${key}() const { return text(QStringLiteral(\"${key}\")); }\n")
endforeach()

set(text "#pragma once

// Generated from the English string catalogue by cmake/generate_string_keys.cmake.

#include <QObject>
#include <QString>

class StringKeys : public QObject {
    Q_OBJECT
${properties}
public:
    using QObject::QObject;

    virtual QString text(const QString &key) const = 0;

${getters}
Q_SIGNALS:
    // Every text changes at once: a new language.
    void textsChanged();
};
")

# Rewritten only when it changes, so that an edit of a translation rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
