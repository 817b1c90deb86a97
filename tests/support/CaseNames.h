#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a parameterised test after its `name` field, so that the test's name (and
// CTest's) reads as words: INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, values, CaseName()).
struct CaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
