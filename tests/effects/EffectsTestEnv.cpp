// Every effects test runs with the colour engine connected, as the program
// does at start-up.
#include "cmm/Converter.h"

#include <gtest/gtest.h>

namespace {
class EffectsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Zorpa::CMM::InstallProcessingFactory(); }
};
const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new EffectsEnvironment);
} // namespace
