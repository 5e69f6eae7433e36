#pragma once
// The name of a test run for each registered model: the model's name, with anything GoogleTest
// does not take in a name turned into '_'.

#include "devices/registry/OrvoModelRegistry.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>

inline std::string ModelTestName(const ::testing::TestParamInfo<QString>& info)
{
    std::string name;
    for (const QChar c : info.param)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return name;
}

// The models the conversation checks run for: every registered one, unless
// ORVO_CONFORMANCE_MODELS names a few (comma-separated), or is "one-per-family" (the first model
// of each family tag in the registry, and each model without one). The ThreadSanitizer run takes
// one per family: its purpose is the link and communication threads, which every model drives
// the same way, and each model's conversations under the sanitizer cost minutes; a new family is
// then in that run without a line of its own. A name that is not registered stays in the list, so
// its cases fail instead of silently checking nothing.
inline QStringList ConformanceModelNames()
{
    const char* chosen = std::getenv("ORVO_CONFORMANCE_MODELS");
    if (!chosen || !*chosen)
        return OrvoModelNames();
    if (QByteArray(chosen) == "one-per-family")
        return OrvoModelNamesOnePerFamily();
    return QString::fromLatin1(chosen).split(QLatin1Char(','), Qt::SkipEmptyParts);
}
