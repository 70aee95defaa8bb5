// The widget library's pictures and files against independent renditions:
// each script drives widgetprobe and compares with its own computation
// (numpy, xml.etree, transicc), printing every mismatch it finds.
#include "common/TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs one Python script per case against the built widgetprobe program and takes the script's
// exit code as the verdict. The script receives the probe's path and a temporary directory that is
// removed when the test ends.
struct OracleCase
{
    const char* script;
    bool needsTransicc;
};

class WidgetprobeOracle : public ::testing::TestWithParam<OracleCase>
{};

TEST_P(WidgetprobeOracle, AgreesWithReference)
{
    const OracleCase c = GetParam();
    if (c.needsTransicc) {
        // A missing tool fails the case instead of skipping it, so the comparison cannot drop out
        // unnoticed.
        ASSERT_FALSE(ZorpaTest::FindTool("transicc").isEmpty()) << "transicc (liblcms2-utils) is missing";
    }
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/widgetprobe/widgetprobe";
    ASSERT_TRUE(QFileInfo::exists(probe)) << probe.toStdString();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QProcess py;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the probe draw without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    py.setProcessEnvironment(env);
    py.start("/usr/bin/python3", {ZorpaTest::SourceDir() + "/tests/gui/oracles/" + c.script, probe, work.path()});
    // Also false when Python could not be started, not only after two minutes.
    ASSERT_TRUE(py.waitForFinished(120000));
    EXPECT_EQ(py.exitStatus(), QProcess::NormalExit);
    // The script's output is attached only on failure.
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardOutput().toStdString() << py.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scripts, WidgetprobeOracle,
                         ::testing::Values(OracleCase{"gradient_preview.py", false},
                                           OracleCase{"histogram_picture.py", false},
                                           OracleCase{"gradlib_roundtrip.py", false},
                                           OracleCase{"sliders_transicc.py", true}),
                         [](const ::testing::TestParamInfo<OracleCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "gradient_preview.py" is cut at the dot.
                             std::string n = info.param.script;
                             n = n.substr(0, n.find('.'));
                             return n;
                         });

} // namespace
