#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// How a case of a parameterised test gets its names: it derives from NamedCase, whose `name`
// comes first in the case's initializer, and the suite is instantiated with CaseName():
//
//     struct SizeCase : NamedCase<>
//     {
//         int size;
//     };
//     ... SizeCase{"Empty", 0} ...
//     INSTANTIATE_TEST_SUITE_P(Cases, SizeTest, ::testing::ValuesIn(sizeCases), CaseName());
//
// The test's name (and CTest's) is then the case's name, and so is the value GoogleTest prints
// for it (`GetParam() = Empty`), without a PrintTo of its own. A case that shows more of itself
// when it fails writes its own PrintTo(const Case&, std::ostream*), which GoogleTest prefers.
template <typename Name = const char*> struct NamedCase
{
    Name name;
};

// Found by argument-dependent lookup through the base, wherever the case itself is declared;
// GoogleTest prints with it when no PrintTo fits the case better.
template <typename Name> std::ostream& operator<<(std::ostream& os, const NamedCase<Name>& c)
{
    return os << c.name;
}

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
