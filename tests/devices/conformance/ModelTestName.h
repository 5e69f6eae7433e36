#pragma once
// The name of a test run for each registered model: the model's name, with anything GoogleTest
// does not take in a name turned into '_'.

#include <QString>
#include <gtest/gtest.h>

#include <string>

inline std::string ModelTestName(const ::testing::TestParamInfo<QString>& info)
{
    std::string name;
    for (const QChar c : info.param)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return name;
}
