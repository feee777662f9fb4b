#pragma once

// The real XMLTV guides of the shared test data, which sits beside the checkout, not
// inside it: tests that read them skip with the reason where they are missing.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline const QString kRealGuides = QStringLiteral(NORVEL_SOURCE_DIR "/../shared/testdata/xmltv/iptv-org-epg");

#define NEEDS_REAL_GUIDES()                                                                                            \
    if (!QDir(kRealGuides).exists())                                                                                   \
    GTEST_SKIP() << "no shared guides at " << kRealGuides.toStdString()

// The bytes of one guide file; empty when it cannot be read.
inline QByteArray realGuide(const QString &name)
{
    QFile file(kRealGuides + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
