// The engine end to end through the real filter library: the host replays a
// recorded step (no window), and the image that comes back must equal, byte
// for byte, what imgprobe's effect command makes of the same picture with
// the same parameters, in the host's RGB 8 and 16-bit, grey, CMYK and Lab
// modes; with a selection, only the selected pixels change; with the layer's
// transparency locked, the alpha comes back as it was; every effect's first
// preset chosen in the engine's window replays as the window made it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/Locations.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"
#include "plugin/engine/EngineRun.h"

#include <QColor>
#include <QImage>
#include <QPointF>

using namespace ZorpaTest;

namespace {

struct ModeCase
{
    const char* label;
    const char* mode;
    int depth;
    const char* tuple; // of the editor's picture for imgprobe
    int colours;
    bool ink;
};

const ModeCase kModes[] = {
    {"Rgb8", "rgb", 8, "RGB_ALPHA", 3, false},         {"Rgb16", "rgb", 16, "RGB_ALPHA", 3, false},
    {"Grey8", "grey", 8, "GRAYSCALE_ALPHA", 1, false}, {"Cmyk8", "cmyk", 8, "CMYK_ALPHA", 4, true},
    {"Lab8", "lab", 8, "LAB_ALPHA", 3, false},
};

struct EffectCase
{
    std::string name;       // display name
    std::string presetFile; // built-in preset file; empty: the defaults
};

void PrintTo(const EffectCase& e, std::ostream* os) { *os << e.name; }
void PrintTo(const ModeCase& m, std::ostream* os) { *os << m.label; }

std::vector<EffectCase> EngineEffects()
{
    std::vector<EffectCase> effects;
    for (const FilterDescriptor& row : FilterRows())
        if (row.hosts & kFilterInEngine)
            effects.push_back({row.displayName, row.presetFile ? row.presetFile : ""});
    return effects;
}

// A parameter in imgprobe's key=value form.
QString ValueText(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::Bool: return v.toBool() ? "true" : "false";
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QPointF: {
        const QPointF p = v.toPointF();
        return FormatShortDouble(p.x()) + ";" + FormatShortDouble(p.y());
    }
    case QMetaType::QColor: {
        // The preset texts' own form, as the window records it.
        const QColor c = v.value<QColor>();
        return QStringLiteral("%1/%2/%3/%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    }
    case QMetaType::QImage: return v.value<QImage>().text("Url");
    default: return v.toString();
    }
}

// The first built-in preset of the effect as the two parameter forms: the
// preset text the host's scripting system carries, and imgprobe's lines.
bool PresetTexts(const EffectCase& e, QString& info, QString& lines)
{
    QStringList names;
    QVariantList values;
    if (!e.presetFile.empty()) {
        EffectPresetList presets;
        int type = 0;
        QString typeName;
        const QString path = SourceDir() + "/editor/resources/Presets/" + QString::fromStdString(e.presetFile);
        if (!ReadPresetFile(path, presets, type, typeName) || presets.isEmpty())
            return false;
        names = presets[0].paramNames;
        values = presets[0].paramValues;
    }
    const QString display = QString::fromStdString(e.name);
    info = PresetToInfoText(FilterTypeByDisplayName(display), display, names, values);
    for (int i = 0; i < names.size(); ++i)
        lines += names[i] + "=" + ValueText(values[i]) + "\n";
    return true;
}

// imgprobe's lines for a recorded parameter text.
QString LinesOfInfo(const QString& info)
{
    int type = 0;
    QStringList names;
    QVariantList values;
    QString lines;
    if (PresetFromInfo(info, type, names, values))
        for (int i = 0; i < names.size(); ++i)
            lines += names[i] + "=" + ValueText(values[i]) + "\n";
    return lines;
}

// The first built-in preset's name ("" for an effect without presets).
QString FirstPresetName(const EffectCase& e)
{
    if (e.presetFile.empty())
        return QString();
    EffectPresetList presets;
    int type = 0;
    QString typeName;
    const QString path = SourceDir() + "/editor/resources/Presets/" + QString::fromStdString(e.presetFile);
    return ReadPresetFile(path, presets, type, typeName) && !presets.isEmpty() ? presets[0].name : QString();
}

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString& f : {HostProbe(), FilterLibrary(), EngineProgram(), ImgProbe(), TextureLibrary()})
            ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        env = QuietOptions();
        env.environment.insert("HOME", dir.filePath("home"));
        env.environment.insert("XDG_STATE_HOME", dir.filePath("state"));
        env.environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.environment.insert("QT_QPA_PLATFORM", "offscreen");
    }

    QString File(const char* name) const { return dir.filePath(name); }

    // The host's own form of the picture: what the host gives the engine.
    Pam HostInput(const ModeCase& m)
    {
        const HostRun echo = RunHostProbe({FilterLibrary(), File("in.pam"), File("host_in.pam"), "--mode", m.mode,
                                           "--depth", QString::number(m.depth), "--fake-engine", "none"},
                                          env);
        EXPECT_EQ(echo.result, 0) << echo.run.err.toStdString();
        Pam p = ReadPam(File("host_in.pam"));
        if (m.depth == 16)
            for (uint32_t& s : p.samples)
                s = HostFromPam16(s);
        return p;
    }

    // The same picture as the editor sees it, cut to area.
    Pam EditorPicture(const Pam& host, const ModeCase& m, int x0, int y0, int w, int h)
    {
        Pam e;
        e.width = w, e.height = h, e.depth = host.depth, e.maxval = m.depth == 8 ? 255 : 65535, e.tuple = m.tuple;
        e.samples.resize(size_t(w) * h * e.depth);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < e.depth; ++c)
                    e.at(x, y, c) = EditorFromHost(host.at(x0 + x, y0 + y, c), m.depth, m.ink && c < m.colours);
        return e;
    }

    ToolRun ImgProbeEffect(const EffectCase& e, const QString& in, const QString& out, bool locked)
    {
        QStringList args{"--with-test-format", "effect", "--as-engine", "--library", TextureLibrary()};
        if (locked)
            args << "--lock-transparency";
        args << QString::fromStdString(e.name) << in << out << "--preset" << File("params.txt");
        return RunProgram(ImgProbe(), args, env);
    }

    QTemporaryDir dir;
    ToolOptions env;
};

class EngineReplay : public EngineFixture, public ::testing::WithParamInterface<std::tuple<EffectCase, ModeCase>>
{};

TEST_P(EngineReplay, EqualsTheEffectCommandOnTheSamePicture)
{
    const EffectCase e = std::get<0>(GetParam());
    const ModeCase m = std::get<1>(GetParam());
    const Pam picture = TestPicture(96, 64);
    WritePam(File("in.pam"), picture);
    QString info, lines;
    ASSERT_TRUE(PresetTexts(e, info, lines)) << e.presetFile;
    WriteText(File("params.info"), info);
    WriteText(File("params.txt"), lines);

    const Pam host = HostInput(m);
    ASSERT_EQ(host.width, 96);
    WritePam(File("editor_in.pam"), EditorPicture(host, m, 0, 0, host.width, host.height));
    const ToolRun ref = ImgProbeEffect(e, File("editor_in.pam"), File("editor_out.pam"), false);

    const HostRun run = RunHostProbe({FilterLibrary(), File("in.pam"), File("host_out.pam"), "--mode", m.mode,
                                      "--depth", QString::number(m.depth), "--effect", QString::fromStdString(e.name),
                                      "--preset", File("params.info"), "--engine", EngineProgram()},
                                     env);
    if (!ref.ok()) {
        // What the effect cannot do on this picture the engine cannot either.
        EXPECT_NE(run.result, 0) << "imgprobe failed: " << ref.err.toStdString();
        return;
    }
    ASSERT_EQ(run.result, 0) << run.run.err.toStdString();
    Pam out = ReadPam(File("host_out.pam"));
    if (m.depth == 16)
        for (uint32_t& s : out.samples)
            s = HostFromPam16(s);
    const Pam edited = ReadPam(File("editor_out.pam"));
    ASSERT_EQ(edited.width, out.width);
    ASSERT_EQ(edited.height, out.height);
    ASSERT_EQ(edited.depth, out.depth);
    size_t wrong = 0, changed = 0;
    std::string first;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < out.depth; ++c) {
                const uint32_t want = HostFromEditor(edited.at(x, y, c), m.depth, m.ink && c < m.colours);
                changed += out.at(x, y, c) != host.at(x, y, c);
                if (out.at(x, y, c) != want && wrong++ == 0)
                    first = "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(c) +
                            "): " + std::to_string(out.at(x, y, c)) + " want " + std::to_string(want);
            }
    EXPECT_EQ(wrong, 0u) << "first at " << first;
    // The host's picture changed exactly when the effect changed imgprobe's:
    // some effects leave pictures of some modes as they are.
    const Pam editorIn = ReadPam(File("editor_in.pam"));
    const bool refChanged = editorIn.samples != edited.samples;
    EXPECT_EQ(changed > 0, refChanged) << changed << " host samples changed";
}

// The same comparison with the host's selection (an ellipse whose bounding
// box the engine works on; the host keeps its pixels outside the ellipse) and
// with the layer's transparency locked (alpha back unchanged).
struct AreaCase
{
    const char* label;
    const char* effect;
    const char* preset;
    const ModeCase* mode;
    bool mask;
};

const AreaCase kAreaCases[] = {
    {"ClassicMaskRgb8", "Classic", "Classic.arts", &kModes[0], true},
    {"ChannelMixerMaskRgb16", "Channel Mixer", "Matrix.arts", &kModes[1], true},
    {"GlitchMaskCmyk8", "Glitch", "Glitch.arts", &kModes[3], true},
    {"VintageMaskGrey8", "Vintage", "Vintage.arts", &kModes[2], true},
    {"ClassicLockedRgb8", "Classic", "Classic.arts", &kModes[0], false},
    {"RaggedLockedRgb8", "Ragged", "Ragged.arts", &kModes[0], false},
    {"SprayLockedRgb16", "Spray", "Spray.arts", &kModes[1], false},
    {"VintageLockedCmyk8", "Vintage", "Vintage.arts", &kModes[3], false},
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.label; }

class EngineArea : public EngineFixture, public ::testing::WithParamInterface<AreaCase>
{};

TEST_P(EngineArea, OnlyTheSelectionOrTheColoursChange)
{
    const AreaCase& c = GetParam();
    const ModeCase& m = *c.mode;
    const EffectCase e{c.effect, c.preset};
    WritePam(File("in.pam"), TestPicture(96, 64));
    QString info, lines;
    ASSERT_TRUE(PresetTexts(e, info, lines));
    WriteText(File("params.info"), info);
    WriteText(File("params.txt"), lines);
    const Pam host = HostInput(m);

    Pam mask;
    mask.width = 96, mask.height = 64, mask.depth = 1, mask.tuple = "GRAYSCALE";
    mask.samples.assign(96 * 64, 0);
    int x1 = 96, y1 = 64, x2 = 0, y2 = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const double dx = (x + 0.5 - 47) / 30, dy = (y + 0.5 - 33) / 21;
            if (dx * dx + dy * dy <= 1) {
                mask.at(x, y, 0) = 255;
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x + 1), y2 = std::max(y2, y + 1);
            }
        }
    if (!c.mask)
        x1 = y1 = 0, x2 = 96, y2 = 64;
    WritePam(File("mask.pam"), mask);
    WritePam(File("editor_in.pam"), EditorPicture(host, m, x1, y1, x2 - x1, y2 - y1));
    const ToolRun ref = ImgProbeEffect(e, File("editor_in.pam"), File("editor_out.pam"), !c.mask);
    ASSERT_TRUE(ref.ok()) << ref.err.toStdString();
    QStringList args{FilterLibrary(), File("in.pam"), File("host_out.pam"),     "--mode",
                     m.mode,          "--depth",      QString::number(m.depth), "--effect",
                     c.effect,        "--preset",     File("params.info"),      "--engine",
                     EngineProgram()};
    args << (c.mask ? QStringList{"--mask", File("mask.pam")} : QStringList{"--lock-transparency"});
    const HostRun run = RunHostProbe(args, env);
    ASSERT_EQ(run.result, 0) << run.run.err.toStdString();
    Pam out = ReadPam(File("host_out.pam"));
    if (m.depth == 16)
        for (uint32_t& v : out.samples)
            v = HostFromPam16(v);
    const Pam edited = ReadPam(File("editor_out.pam"));
    ASSERT_EQ(edited.width, x2 - x1);
    ASSERT_EQ(edited.height, y2 - y1);
    size_t wrong = 0, changedInside = 0;
    std::string first;
    const int alpha = host.depth - 1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            for (int ch = 0; ch < host.depth; ++ch) {
                uint32_t want = host.at(x, y, ch);
                const bool selected = c.mask ? mask.at(x, y, 0) == 255 : true;
                if (selected && !(!c.mask && ch == alpha)) {
                    want = HostFromEditor(edited.at(x - x1, y - y1, ch), m.depth, m.ink && ch < m.colours);
                    changedInside += want != host.at(x, y, ch);
                }
                if (out.at(x, y, ch) != want && wrong++ == 0)
                    first = "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(ch) +
                            "): " + std::to_string(out.at(x, y, ch)) + " want " + std::to_string(want);
            }
    EXPECT_EQ(wrong, 0u) << "first at " << first;
    EXPECT_GT(changedInside, 0u) << "the effect changed nothing: no test";
}

INSTANTIATE_TEST_SUITE_P(Areas, EngineArea, ::testing::ValuesIn(kAreaCases),
                         [](const ::testing::TestParamInfo<AreaCase>& i) { return std::string(i.param.label); });

// A recorded step may name a picture by its path; the host's scripting
// system must not make the engine read one outside the libraries' places:
// such a picture is refused and the step ends as for a missing file, while
// the same picture in the user's preset folder is used.
TEST_F(EngineFixture, RecordedStepsCannotNamePicturesOutsideTheLibraries)
{
    WritePam(File("in.pam"), TestPicture(96, 64));
    QString info, lines;
    ASSERT_TRUE(PresetTexts(EffectCase{"Classic", "Classic.arts"}, info, lines));
    const QString stock = QStringLiteral("url zipframe://1-Classic/3-Stone/001.png.webp");
    ASSERT_TRUE(info.contains(stock)) << info.toStdString();
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(250, 20, 20));
    ASSERT_TRUE(picture.save(File("outside.png")));
    // The user's preset folder as the engine finds it with the test's
    // configuration folder.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", File("config").toUtf8());
    QString inside;
    for (const QString& place : Zorpa::Locations::dirs(Zorpa::Locations::UserPresets))
        if (place.startsWith(File("config")))
            inside = place + "/inside.png";
    qputenv("XDG_CONFIG_HOME", config);
    ASSERT_FALSE(inside.isEmpty());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inside).absolutePath()));
    ASSERT_TRUE(picture.save(inside));

    auto replay = [&](const QString& path, const char* out) {
        WriteText(File("params.info"), QString(info).replace(stock, "url " + path));
        const HostRun run = RunHostProbe({FilterLibrary(), File("in.pam"), File(out), "--effect", "Classic", "--preset",
                                          File("params.info"), "--engine", EngineProgram()},
                                         env);
        QFile f(File(out));
        return std::make_pair(run.result, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    };
    const auto named = replay(File("outside.png"), "outside.pam");
    const auto missing = replay(File("missing.png"), "missing.pam");
    const auto allowed = replay(inside, "inside.pam");
    ASSERT_EQ(allowed.first, 0) << "a picture of the user's presets is used";
    EXPECT_EQ(named.first, missing.first);
    EXPECT_TRUE(named.second == missing.second) << "the outside picture was used";
    EXPECT_TRUE(named.second != allowed.second);
}

// A recorded step that names an effect the engine does not run (the
// frame-pack effect, which the engine does not hold, or a name no effect
// has) is refused with a message, and the host's picture is left as it was.
TEST_F(EngineFixture, RecordedStepsOfEffectsTheEngineLacksAreRefusedWithAMessage)
{
    const FilterDescriptor* packs = FindFilterDescriptor(int(FilterType::PackFrames));
    ASSERT_NE(packs, nullptr);
    ASSERT_FALSE(packs->hosts & kFilterInEngine);
    WritePam(File("in.pam"), TestPicture(64, 48));
    const QByteArray before = [&] {
        QFile f(File("in.pam"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const char* name : {packs->displayName, "No Such Effect"}) {
        SCOPED_TRACE(name);
        WritePam(File("out.pam"), TestPicture(64, 48));
        const HostRun run = RunHostProbe(
            {FilterLibrary(), File("in.pam"), File("out.pam"), "--effect", name, "--engine", EngineProgram()}, env);
        EXPECT_NE(run.result, 0) << run.run.out.toStdString();
        EXPECT_TRUE(run.run.err.contains("Error: unknown plugin mode")) << run.run.err.toStdString();
        QFile out(File("out.pam"));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly) && out.readAll() == before) << "the host's picture was changed";
    }
}

// Every effect's first preset chosen in the engine's window (one window, all
// effects in turn) on a picture of more than one tile each way: what the
// window shows is what the host's replay of the recorded step writes, and
// what imgprobe makes of the recorded parameters.
TEST_F(EngineFixture, FirstPresetsRecordedThroughTheWindowReplayAsTheWindowMadeThem)
{
    const QString driven = BinaryDir() + "/tests/tools/enginedriver/driven_engine";
    ASSERT_TRUE(QFileInfo::exists(driven));
    const int width = 100, height = 72; // a 64-pixel tile and part of another each way
    WritePam(File("in.pam"), TestPicture(width, height));
    const Pam host = HostInput(kModes[0]);
    ASSERT_EQ(host.width, width);
    const Pam editorIn = EditorPicture(host, kModes[0], 0, 0, width, height);
    WritePam(File("editor_in.pam"), editorIn);

    const std::vector<EffectCase> effects = EngineEffects();
    QString commands;
    for (size_t i = 0; i < effects.size(); ++i) {
        const QString n = QString::number(i);
        commands += "select " + QString::fromStdString(effects[i].name) + "\n";
        const QString preset = FirstPresetName(effects[i]);
        if (!preset.isEmpty())
            commands += "preset " + preset + "\n";
        commands += "run\nnote " + File("note") + n + "\nresult " + File("window") + n + ".pam\n";
    }
    commands += "cancel\n";
    WriteText(File("driver.txt"), commands);
    ToolOptions window = env;
    window.environment.insert("XDG_DATA_HOME", File("data"));
    window.environment.insert("ZORPA_ENGINE_DRIVER", File("driver.txt"));
    const HostRun shown = RunHostProbe(
        {FilterLibrary(), File("in.pam"), File("cancelled.pam"), "--interactive", "--engine", driven}, window);
    ASSERT_EQ(shown.result, -128) << shown.run.err.toStdString();
    ASSERT_FALSE(shown.run.err.contains("driver: no preset")) << shown.run.err.toStdString();

    for (size_t i = 0; i < effects.size(); ++i) {
        const EffectCase& e = effects[i];
        SCOPED_TRACE(e.name);
        const QString n = QString::number(i);
        QFile noteFile(File("note") + n);
        ASSERT_TRUE(noteFile.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString note = QString::fromUtf8(noteFile.readAll());
        ASSERT_TRUE(note.startsWith("effect " + QString::fromStdString(e.name) + "\n")) << note.toStdString();
        const QString recorded = note.section('\n', 2);
        const Pam made = ReadPam(File("window") + n + ".pam");
        ASSERT_EQ(made.width, width);
        ASSERT_EQ(made.height, height);

        // The host replays the recorded step without a window.
        WriteText(File("recorded.info"), recorded);
        const HostRun replay = RunHostProbe({FilterLibrary(), File("in.pam"), File("replay.pam"), "--effect",
                                             QString::fromStdString(e.name), "--preset", File("recorded.info"),
                                             "--engine", EngineProgram()},
                                            env);
        ASSERT_EQ(replay.result, 0) << replay.run.err.toStdString();
        const Pam replayed = ReadPam(File("replay.pam"));
        // imgprobe on the same picture with the recorded parameters' lines.
        WriteText(File("params.txt"), LinesOfInfo(recorded));
        const ToolRun probe = ImgProbeEffect(e, File("editor_in.pam"), File("probe.pam"), false);
        ASSERT_TRUE(probe.ok()) << probe.err.toStdString();
        const Pam probed = ReadPam(File("probe.pam"));
        for (const auto& [label, other] : {std::make_pair("replay", &replayed), std::make_pair("imgprobe", &probed)}) {
            ASSERT_EQ(other->samples.size(), made.samples.size()) << label;
            size_t differ = 0;
            for (size_t k = 0; k < made.samples.size(); ++k)
                differ += other->samples[k] != made.samples[k];
            EXPECT_EQ(differ, 0u) << label << " differs from the window in " << differ << " of " << made.samples.size()
                                  << " samples";
        }
        // (The defaults of some effects leave a picture as it is.)
        if (!FirstPresetName(e).isEmpty()) {
            EXPECT_NE(made.samples, editorIn.samples) << "the preset changed nothing: no test";
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<EffectCase, ModeCase>>& info)
{
    std::string n = std::get<0>(info.param).name;
    n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return !std::isalnum(uchar(c)); }), n.end());
    return n + "_" + std::get<1>(info.param).label;
}

INSTANTIATE_TEST_SUITE_P(Effects, EngineReplay,
                         ::testing::Combine(::testing::ValuesIn(EngineEffects()), ::testing::ValuesIn(kModes)),
                         CaseName);

} // namespace
