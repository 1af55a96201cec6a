/*
 * Checks that a found asset is remembered for its content folder while a missing one is asked for
 * again, by counting the calls to a registered probe whose list of names the test changes.
 */
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

int asked = 0;
std::set<std::string, std::less<>> present;

bool Probe(std::string_view name) {
    ++asked;
    return present.contains(name);
}

TEST(AssetsTest, AFoundAssetIsRememberedInItsContentFolderAndAMissingOneAskedForAgain) {
    Assets::RegisterKind("probe", Probe);
    present = {"crane"};
    asked = 0;
    EXPECT_EQ(Assets::Exists("probe", "crane"), true);
    EXPECT_EQ(Assets::Exists("probe", "crane"), true);
    EXPECT_EQ(asked, 1);

    EXPECT_EQ(Assets::Exists("probe", "raft"), false);
    present.insert("raft");  // written since
    EXPECT_EQ(Assets::Exists("probe", "raft"), true);
    EXPECT_EQ(asked, 3);

    {
        // The sandbox is another content folder, so the remembered yes for crane does not apply
        // and the probe is asked anew.
        ContentSandbox elsewhere;
        present.erase("crane");
        EXPECT_EQ(Assets::Exists("probe", "crane"), false);
    }
    EXPECT_EQ(Assets::Exists("no such kind", "crane"), std::nullopt);
}

}  // namespace
}  // namespace rotavo::test
