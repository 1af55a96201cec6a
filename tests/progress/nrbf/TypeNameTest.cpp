/*
 * Checks how TypeName takes apart and rebuilds generic type names whose arguments carry their own
 * assembly, and how a parsed name is tested against an allow list. Parsing comes first in both
 * tests, as a name that does not parse has no parts to check.
 */
#include "progress/nrbf/TypeName.h"

#include <gtest/gtest.h>

#include <set>

#include "progress/nrbf/Reader.h"

namespace rotavo::nrbf {
namespace {

constexpr const char* CORE =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char* GAME = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(TypeNameTest, GenericNamesSplitIntoTheirArgumentsAndSpellBackTheSame) {
    // The first argument is itself generic, so its brackets and commas sit inside the outer ones.
    // Parse has to follow the nesting rather than split at the first comma.
    std::string name = TypeName::Generic(
        "System.Collections.Generic.Dictionary`2",
        {{TypeName{"System.Collections.Generic.List`1", {{TypeName{"Level", {}}, GAME}}}, CORE},
         {TypeName{"System.Int32", {}}, CORE}});
    auto parsed = TypeName::Parse(name);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->definition, "System.Collections.Generic.Dictionary`2");
    ASSERT_EQ(parsed->arguments.size(), 2u);
    EXPECT_EQ(parsed->arguments[0].type.definition, "System.Collections.Generic.List`1");
    EXPECT_EQ(parsed->arguments[0].type.arguments[0].type.definition, "Level");
    EXPECT_EQ(parsed->arguments[0].assembly, CORE);
    EXPECT_EQ(parsed->arguments[1].type.definition, "System.Int32");
    EXPECT_EQ(TypeName::Generic(parsed->definition, parsed->arguments), name);
}

TEST(TypeNameTest, AClassIsAllowedOnlyWhenEveryPartOfItsNameIs) {
    // Lists type definitions without assemblies; the accepted cases name Game and mscorlib, which
    // are not on it.
    auto allow = ReadOptions::Only({"System.Collections.Generic.List`1", "Rotavo", "System.Int32"});
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {
        {"Rotavo", true},
        {"System.Collections.Generic.List`1[[Rotavo, Game]]", true},
        {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32, "
         "mscorlib]], mscorlib]]",
         true},
        {"System.Collections.Generic.List`1[[System.Diagnostics.Process, System]]", false},
        {"System.Collections.Generic.SortedSet`1[[Rotavo, Game]]", false},
        {"System.Collections.Generic.List`1[[Rotavo, Game]", false},
        {"System.Collections.Generic.List`1[]", false},
        {"Rotavo]", false},
    };
    for (const Case& c : cases) {
        auto name = TypeName::Parse(c.name);
        // An unparsable name counts as refused, which covers the cases with unbalanced or empty
        // brackets.
        EXPECT_EQ(name && name->All(allow), c.allowed) << c.name;
    }
    std::string deep = "Rotavo";
    // Wraps the name 20 times using listed types alone, so the refusal must come from Parse and
    // its depth limit; two levels pass above.
    for (int i = 0; i < 20; ++i) deep = "System.Collections.Generic.List`1[[" + deep + ", x]]";
    EXPECT_FALSE(TypeName::Parse(deep)) << "nesting is bounded";
}

}  // namespace
}  // namespace rotavo::nrbf
