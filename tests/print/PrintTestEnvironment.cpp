// The print tests run with the colour engine connected to the data storage,
// as the program does at start (sign colours in Lab, signs converted to grey
// and CMYK results, pages in an output profile).
#include "cmm/Converter.h"

#include <gtest/gtest.h>

namespace {

class ColourEngine : public ::testing::Environment
{
public:
    void SetUp() override { Zorpa::CMM::InstallProcessingFactory(); }
};

const ::testing::Environment* const g_engine = ::testing::AddGlobalTestEnvironment(new ColourEngine);

} // namespace
