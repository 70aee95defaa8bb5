// The LUT table and its ".cube" and ".3dl" texts.
//
// Both readers go line by line (a line longer than the read limit arrives
// in pieces, each a line of its own), fill a private record and table, and
// hand them over only when the whole text was read. Sizes are checked
// against the limits of cLUT_1D3_3D before anything is allocated, and 3D
// node rows are counted against the announced size, so a text can neither
// make the reader allocate more than its limits nor write outside a table.
#include "document/adjustments/LUT3D.h"

#include "core/RegularFile.h"

#include <QFile>
#include <QSaveFile>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Zorpa::Document {

// ---- the table ---------------------------------------------------------------

void cLUT_1D3_3D::Set1DSize(int n)
{
    // The curves are only an identity ramp at first, so has1D stays false until a reader has put
    // real entries in; Apply skips the curve as long as it is false.
    size1D = n;
    has1D = false;
    if (n <= 0) {
        for (auto& c : curves)
            c.clear();
        return;
    }
    // Five entries become 0, 0.25, 0.5, 0.75, 1. A single entry is set to 0, since n - 1 would
    // divide by zero.
    curves[0].assign(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i)
        curves[0][size_t(i)] = n > 1 ? float(i) / float(n - 1) : 0.0f;
    curves[1] = curves[0];
    curves[2] = curves[0];
}

void cLUT_1D3_3D::Set3DSize(int n)
{
    if (n < 0)
        n = 0;
    // A grid of the right size is kept and merely refilled below; any other is replaced, which
    // also brings grid.params in line with the new node count.
    if (n != grid.params.gridPoints || grid.inputs != 3) {
        CMM::sGridTable g(n, 3, 3);
        grid.Swap(g);
    }
    has3D = false;
    if (n <= 0)
        return;
    std::vector<float> r(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        r[size_t(k)] = n > 1 ? float(k) / float(n - 1) : 0.0f;
    size_t i = 0;
    // The nesting fixes the memory order that all index arithmetic in the readers and writers
    // relies on: node (r, g, b) starts at ((r * n + g) * n + b) * 3. For n = 2, pure red is node 4
    // and starts at float 12.
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c) {
                grid.nodes[i++] = r[size_t(a)];
                grid.nodes[i++] = r[size_t(b)];
                grid.nodes[i++] = r[size_t(c)];
            }
}

float cLUT_1D3_3D::Lookup1D(int size, float x, const std::vector<float>& curve)
{
    if (curve.empty())
        return x;
    // Index of the last usable entry. The smaller of the two sizes counts, so a size larger than
    // the curve cannot lead past its end.
    const int a = std::min(size < 1 ? 0 : size - 1, int(curve.size()) - 1);
    // Clamped to [0, 1] first (NaN to 0): t stays finite for a curve of one
    // entry (a = 0) whatever x is.
    x = x > 0.0f ? x : 0.0f;
    x = x < 1.0f ? x : 1.0f;
    const float t = float(a) * x;
    // Returning the last entry here guarantees that i + 1 below stays within the curve. With five
    // entries x = 0.3 gives t = 1.2: entry 1 plus 0.2 of the way to entry 2.
    if (t >= float(a))
        return curve[size_t(a)];
    const int i = int(t);
    return curve[size_t(i)] + (curve[size_t(i) + 1] - curve[size_t(i)]) * (t - float(i));
}

void cLUT_1D3_3D::Apply(const float* in, float* out, bool trilinear) const
{
    // Working on a copy is what allows in and out to be the same array.
    float v[3] = {in[0], in[1], in[2]};
    // Bit 1 of applyMask switches the 1D stage and bit 2 the 3D stage. A range is applied even
    // when its part is absent, and with both stages off the triple passes through unclamped.
    if (applyMask & 1) {
        if (hasRange1D)
            for (int c = 0; c < 3; ++c)
                v[c] = v[c] * scale1D[c] + offset1D[c];
        if (has1D)
            for (int c = 0; c < 3; ++c)
                v[c] = Lookup1D(size1D, v[c] > 0.0f ? v[c] : 0.0f, curves[c]);
    }
    if (applyMask & 2) {
        if (hasRange3D)
            for (int c = 0; c < 3; ++c)
                v[c] = v[c] * scale3D[c] + offset3D[c];
        if (has3D && !grid.nodes.empty()) {
            // Written as a negated comparison so that NaN, which compares false with everything,
            // becomes 0 along with the negative values.
            for (float& x : v)
                if (!(x > 0.0f))
                    x = 0.0f;
            float r[3];
            if (trilinear)
                CMM::InterpTrilinear3(grid.params, v, r, grid.nodes.data());
            else
                CMM::InterpTetrahedral3(grid.params, v, r, grid.nodes.data());
            v[0] = r[0], v[1] = r[1], v[2] = r[2];
        }
    }
    out[0] = v[0], out[1] = v[1], out[2] = v[2];
}

// ---- text rules ----------------------------------------------------------------

bool MatchLUTProperty(const QString& comment, const QString& keyword, QString& target)
{
    int i = 0;
    while (i < comment.size() && (comment[i].isSpace() || comment[i] == QLatin1Char('#')))
        ++i;
    const int k = keyword.size();
    // At least one character must follow the keyword; the test also keeps the QStringRef below
    // within the comment.
    if (comment.size() - i <= k)
        return false;
    if (QStringRef(&comment, i, k).compare(keyword, Qt::CaseInsensitive) != 0)
        return false;
    // simplified() trims and folds inner white space, so "# Title:  Warm   Film" with the keyword
    // "Title" yields "Warm Film".
    QString rest = comment.mid(i + k).simplified();
    int j = 0;
    while (j < rest.size() && (rest[j] == QLatin1Char(':') || rest[j] == QLatin1Char(' ')))
        ++j;
    rest = rest.mid(j);
    if (rest.isEmpty())
        return false;
    // Assigned last, so that a caller trying several keywords on the same field keeps its old text
    // until one of them matches.
    target = rest;
    return true;
}

int LUTBitDepth(int m)
{
    if (m < 0)
        return -1;
    // Each depth accepts values up to twice its own range, so a text that overshoots its maximum
    // is not taken for the next depth: 255 and 511 give 8, 1023 gives 10, 4095 gives 12. What
    // would be 14 bits is answered as 16, so 16383 gives 16.
    for (int d : {8, 10, 12, 14, 16})
        if (int64_t(m) <= (int64_t(1) << (d + 1)) - 1)
            return d == 14 ? 16 : d;
    return 16;
}

namespace {

using Record = Adjustment_LUT3D::sParams;

// The cast matters: std::isspace is undefined for the negative values that bytes above 127 have
// where char is signed.
inline bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline bool IsTokenChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == '_';
}

// Splits one line into words. The current token is always read ahead, and an empty token means the
// end of the line. Commas, tabs and other bytes that belong to neither a word nor a quoted text
// merely separate, so "0.1,0.2" is two numbers.
class LUTTokenizer
{
public:
    explicit LUTTokenizer(const QByteArray& line) : m_line(line) { NextToken(); }
    const QByteArray& Token() const { return m_token; }
    void NextToken()
    {
        m_token.clear();
        const int n = m_line.size();
        while (m_pos < n && m_line[m_pos] != '"' && !IsTokenChar(m_line[m_pos]))
            ++m_pos;
        if (m_pos >= n)
            return;
        const int start = m_pos;
        // A quoted text is one token and keeps its quotes, which is how CubeReader::Title
        // recognises it. Without a closing quote it ends at the line break or at the end of the
        // line.
        if (m_line[m_pos] == '"') {
            ++m_pos;
            while (m_pos < n && m_line[m_pos] != '"' && m_line[m_pos] != '\n')
                ++m_pos;
            if (m_pos < n && m_line[m_pos] == '"')
                ++m_pos;
        } else {
            while (m_pos < n && IsTokenChar(m_line[m_pos]))
                ++m_pos;
        }
        m_token = m_line.mid(start, m_pos - start);
    }
    bool TakeNumber(double& v)
    {
        if (m_token.isEmpty())
            return false;
        const std::string s = m_token.toStdString();
        char* end = nullptr;
        v = std::strtod(s.c_str(), &end);
        // The whole token must be a number: "1.0x" is refused and stays the current token. strtod
        // also accepts "inf" and "nan", so callers that store the value test it with Finite.
        if (!end || *end != '\0')
            return false;
        NextToken();
        return true;
    }
    bool TakeInt(int& v)
    {
        bool ok = false;
        // A fraction such as "12.5" or a number beyond int fails and leaves the token in place;
        // Read3DL's loop ends at the first such token.
        v = m_token.toInt(&ok, 10);
        if (!ok)
            return false;
        NextToken();
        return true;
    }

private:
    QByteArray m_line;
    int m_pos = 0;
    QByteArray m_token;
};

// A comment line: first byte that is not white space is '#'.
bool IsComment(const QByteArray& line, QString& text)
{
    int i = 0;
    while (i < line.size() && IsSpace(line[i]))
        ++i;
    if (i >= line.size() || line[i] != '#')
        return false;
    text = QString::fromUtf8(line.trimmed().mid(1));
    return true;
}

bool IsBlank(const QByteArray& line)
{
    for (char c : line)
        if (!IsSpace(c))
            return false;
    return true;
}

// Header properties: title, copyright, creator, each while still empty;
// false when the comment is unmatched.
bool MatchProperties(const QString& text, Record& r)
{
    static const char* const titleKeys[] = {"Title", "Description"};
    static const char* const copyKeys[] = {"Copyright", "(C)"};
    // Longer keys come before their own prefixes: with "Created" tried first, "Created by: Studio"
    // would give "by: Studio".
    static const char* const creatorKeys[] = {"Created by", "Created", "Generated by", "Generate by", "Generated"};
    struct Group
    {
        QString* field;
        const char* const* keys;
        int count;
    };
    const Group groups[] = {{&r.title, titleKeys, 2}, {&r.copyright, copyKeys, 2}, {&r.createdBy, creatorKeys, 5}};
    for (const Group& g : groups) {
        // The first match fills a field for good. A second title comment is unmatched and may end
        // up among the ordinary comments.
        if (!g.field->isEmpty())
            continue;
        for (int k = 0; k < g.count; ++k)
            if (MatchLUTProperty(text, QString::fromLatin1(g.keys[k]), *g.field))
                return true;
    }
    return false;
}

// The preset block: the marker line and the lines it announces.
struct PresetReader
{
    // Negative while the marker line is still being looked for, then the number of data lines to
    // come; at 0 all further comments are ignored.
    int lines = -1; // undetermined

    void Comment(const QByteArray& raw, Record& r)
    {
        if (lines < 0) {
            int i = 0;
            while (i < raw.size() &&
                   (IsSpace(raw[i]) || raw[i] == '#' || uint8_t(raw[i]) == 0x85 || uint8_t(raw[i]) == 0xA0))
                ++i;
            static const QByteArray key("Cindervale_Preset3D");
            if (raw.size() - i <= key.size() || raw.mid(i, key.size()).toLower() != key.toLower())
                return;
            QString rest = QString::fromUtf8(raw.mid(i + key.size()).trimmed());
            int j = 0;
            while (j < rest.size() && (rest[j] == QLatin1Char(':') || rest[j] == QLatin1Char(' ')))
                ++j;
            rest = rest.mid(j);
            if (rest.isEmpty())
                return;
            for (const QString& item : rest.split(QLatin1Char(','))) {
                // Of the "key = value" items only "Lines" matters here. If it is missing, the
                // count stays negative and the next comment is again tested as a marker; if its
                // number is unreadable or negative, the block counts as empty.
                const QStringList kv = item.split(QLatin1Char('='));
                if (kv.size() != 2)
                    continue;
                if (kv[0].trimmed().compare(QLatin1String("Lines"), Qt::CaseInsensitive) == 0) {
                    bool ok = false;
                    const int n = kv[1].trimmed().toInt(&ok, 10);
                    lines = ok ? std::max(0, n) : 0;
                }
            }
            return;
        }
        if (lines > 0) {
            // WritePreset puts "#" on both ends of a data line. The closing one shields spaces at
            // the end of the data from trimmed(), and exactly one is removed, so data that itself
            // ends in "#" keeps it.
            QByteArray t = raw.trimmed().mid(1);
            if (t.endsWith('#'))
                t.chop(1);
            r.presetData.append(t);
            --lines;
        }
    }
};

// Whether a number of the text stays a finite float.
bool Finite(double v) { return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()); }

QString ParseError(int line) { return QStringLiteral("Error parsing file, line: %1").arg(line); }

bool Fail(QString* error, const QString& text)
{
    // The constant false lets callers report and leave in one statement; a null error pointer just
    // drops the text.
    if (error)
        *error = text;
    return false;
}

// The device open for reading (opened here when it is not).
bool OpenToRead(QIODevice& device, QString* error)
{
    // A device that is already open is read from its current position and in the mode it was
    // opened with.
    return device.isOpen() || device.open(QIODevice::ReadOnly | QIODevice::Text) ||
           Fail(error, QStringLiteral("Cannot open the file"));
}

// A read's record with its new table, at revision 0 and nearest lookups,
// into params.
bool Deliver(Record& r, const std::shared_ptr<cLUT_1D3_3D>& table, Record& params)
{
    // The caller's record is assigned in one step at the very end, which is what leaves it
    // untouched by a failed read. Its own trilinear setting is replaced by false, so Apply
    // interpolates in tetrahedra.
    r.table = table;
    r.revision = 0;
    r.trilinear = false;
    params = r;
    return true;
}

} // namespace

namespace {

// A ".cube" text line by line: the header's comments and keywords, then the
// rows of the curve and of the grid (the grid red fastest); Finish checks
// the count of rows and sets the parts' domains.
class CubeReader
{
public:
    // The device, the record and the error text are held by reference or pointer and must outlive
    // the reader. The record is filled while reading, so the caller passes a private one.
    CubeReader(QIODevice& device, Record& r, QString* error) : m_device(device), m_r(r), m_error(error) {}

    // False with the error set.
    bool Read()
    {
        while (!m_device.atEnd()) {
            const QByteArray line = m_device.readLine(2048);
            if (line.isEmpty() && m_device.atEnd())
                break;
            ++m_lineNo;
            if (!Line(line))
                return false;
        }
        return Finish();
    }

    const std::shared_ptr<cLUT_1D3_3D> table = std::make_shared<cLUT_1D3_3D>();

private:
    bool Error(const QString& text) { return Fail(m_error, text); }
    bool ParseFail() { return Error(ParseError(m_lineNo)); }
    bool BadRange()
    {
        return Error(
            QStringLiteral("Error parsing file, line: %1 (an input range must be two different finite numbers)")
                .arg(m_lineNo));
    }

    bool Line(const QByteArray& line)
    {
        if (IsBlank(line)) {
            // m_leading marks the block of comments at the top. After the first blank or
            // non-comment line, a header comment is kept only if it matches a property; this also
            // drops the "#1D data section" line that WriteCubeData puts before the rows.
            m_leading = false;
            return true;
        }
        QString text;
        if (IsComment(line, text)) {
            if (m_header) {
                if (!text.isEmpty() && !MatchProperties(text, m_r) && m_leading)
                    m_r.comments << text;
            } else {
                // Once rows have begun, comments can only belong to the preset block, which
                // WriteCube puts after the data.
                m_preset.Comment(line, m_r);
            }
            return true;
        }
        m_leading = false;
        LUTTokenizer tok(line);
        if (tok.Token().isEmpty())
            return true;
        bool isData = false;
        if (!Keyword(tok, isData))
            return false;
        if (!isData)
            return true;
        if (m_header) {
            m_header = false;
            if (!StartTable())
                return false;
        }
        // Row gets the whole line again, since Keyword may have moved the tokenizer past its first
        // token.
        return Row(line);
    }

    // A keyword of the header; `isData` when the line is a row instead.
    bool Keyword(LUTTokenizer& tok, bool& isData)
    {
        const QByteArray key = tok.Token().toUpper();
        if (key.startsWith('L')) {
            if (!m_header)
                return ParseFail();
            tok.NextToken();
            if (key == "LUT_1D_SIZE")
                return Size(tok, "LUT_1D_SIZE", cLUT_1D3_3D::kMax1DSize, m_s1);
            if (key == "LUT_3D_SIZE")
                return Size(tok, "LUT_3D_SIZE", cLUT_1D3_3D::kMax3DSize, m_s3);
            if (key == "LUT_1D_INPUT_RANGE")
                return InputRange(tok, 0);
            if (key == "LUT_3D_INPUT_RANGE")
                return InputRange(tok, 1);
            // An unknown "LUT_" word is passed on as a row, where its first token is no number and
            // the read fails with the line number.
            isData = true;
            return true;
        }
        if (m_header && key == "TITLE") {
            Title(tok);
            return true;
        }
        if (m_header && (key == "DOMAIN_MIN" || key == "DOMAIN_MAX"))
            return Domain(tok, key == "DOMAIN_MIN" ? m_mn : m_mx);
        isData = true;
        return true;
    }

    bool Size(LUTTokenizer& tok, const char* key, int max, int& size)
    {
        int n = 0;
        if (!tok.TakeInt(n))
            return ParseFail();
        // A curve of one entry has nothing to interpolate between.
        if (n < 0 || n == 1 || n > max)
            return Error(QStringLiteral("%1 %2 is out of range (2 to %3), line: %4")
                             .arg(QLatin1String(key))
                             .arg(n)
                             .arg(max)
                             .arg(m_lineNo));
        // 0 is accepted and means that the part is absent. A repeated keyword overrides the
        // earlier one, as nothing is allocated before the first row.
        size = n;
        return true;
    }

    // LUT_1D_INPUT_RANGE (part 0) or LUT_3D_INPUT_RANGE (part 1).
    bool InputRange(LUTTokenizer& tok, int part)
    {
        double a = 0, b = 0;
        if (!tok.TakeNumber(a) || !tok.TakeNumber(b))
            return ParseFail();
        // Compared as floats, because Range divides by their difference: 1 and 1.00000001 are
        // different doubles but the same float.
        if (!Finite(a) || !Finite(b) || float(a) == float(b))
            return BadRange();
        // These arrays are shared with Domain. Here the index is the part (0 for 1D, 1 for 3D),
        // there it is the channel; Finish chooses the reading by m_domainSeen.
        m_mn[part] = float(a), m_mx[part] = float(b);
        return true;
    }

    void Title(LUTTokenizer& tok)
    {
        // TITLE alone is enough to make the table kind 2, even when the title is empty. A title
        // that is not empty replaces one found in a comment.
        m_domainSeen = true;
        tok.NextToken();
        QByteArray t = tok.Token();
        if (t.startsWith('"')) {
            t = t.mid(1);
            if (t.endsWith('"'))
                t.chop(1);
        }
        if (!t.isEmpty())
            m_r.title = QString::fromUtf8(t);
    }

    bool Domain(LUTTokenizer& tok, float* dst)
    {
        // Minimum and maximum come on separate lines in either order, so whether they differ can
        // be tested only in SetDomain, after all lines are in.
        m_domainSeen = true;
        tok.NextToken();
        for (int c = 0; c < 3; ++c) {
            double v = 0;
            if (!tok.TakeNumber(v))
                return ParseFail();
            if (!Finite(v))
                return BadRange();
            dst[c] = float(v);
        }
        return true;
    }

    // The first row ends the header: the sizes it announced make the table.
    bool StartTable()
    {
        if (m_s1 == 0 && m_s3 == 0)
            return ParseFail();
        // Every row takes at least six bytes ("0 0 0\n"): a text too short
        // for the sizes it announces fails before the table is allocated.
        const int64_t rows = int64_t(m_s1) + int64_t(m_s3) * m_s3 * m_s3;
        // The row at hand has already been read, which the added 6 makes up for. A 33-point cube
        // announces 35937 rows, so at least 35936 * 6 = 215616 bytes must be left. A sequential
        // device has no known size and skips the test.
        if (!m_device.isSequential() && rows * 6 > m_device.size() - m_device.pos() + 6)
            return Error(QStringLiteral("Error parsing file, line: %1 (the table is truncated: %2 rows "
                                        "announced, %3 bytes left)")
                             .arg(m_lineNo)
                             .arg(rows)
                             .arg(m_device.size() - m_device.pos()));
        if (m_s1 > 0)
            table->Set1DSize(m_s1);
        if (m_s3 > 0)
            table->Set3DSize(m_s3);
        m_need3 = int64_t(m_s3) * m_s3 * m_s3;
        return true;
    }

    bool Row(const QByteArray& line)
    {
        LUTTokenizer data(line);
        double v[3];
        // Numbers after the third are ignored.
        for (double& x : v) {
            if (!data.TakeNumber(x))
                return ParseFail();
            // inf, nan and numbers beyond the float range (1e44) would
            // make every lookup through them undefined.
            if (!Finite(x))
                return Error(QStringLiteral("Error parsing file, line: %1 (%2 is no finite number)")
                                 .arg(m_lineNo)
                                 .arg(QString::number(x)));
        }
        const int s3 = m_s3;
        // Curve rows come first, grid rows after them. Rows beyond both counts must still parse
        // but are dropped, so nothing is written past either part.
        if (m_rows1 < m_s1) {
            for (int c = 0; c < 3; ++c)
                table->curves[c][size_t(m_rows1)] = float(v[c]);
            ++m_rows1;
        } else if (m_rows3 < m_need3) {
            // The text runs red fastest while memory runs blue fastest. With 33 points, row 34
            // (from 0) is iR = 1, iG = 1, iB = 0 and goes to index (1 * 33 + 1) * 33 * 3 = 3366.
            const int64_t iR = m_rows3 % s3, iG = (m_rows3 / s3) % s3, iB = m_rows3 / (int64_t(s3) * s3);
            const size_t idx = size_t((iR * s3 + iG) * s3 + iB) * 3;
            for (int c = 0; c < 3; ++c)
                table->grid.nodes[idx + size_t(c)] = float(v[c]);
            ++m_rows3;
        }
        return true;
    }

    bool Finish()
    {
        if (m_lineNo == 0)
            return Error(QStringLiteral("Error parsing file"));
        // Row stops counting at the announced sizes, so a difference can only mean missing rows: a
        // 2-point cube that ends early reports "7 of 8 rows".
        if (m_rows1 != m_s1 || m_rows3 != m_need3)
            return Error(QStringLiteral("Error parsing file, line: %1 (the table is truncated: %2 of %3 rows)")
                             .arg(m_lineNo)
                             .arg(m_rows1 + m_rows3)
                             .arg(int64_t(m_s1) + m_need3));
        table->has1D = m_s1 > 0;
        table->has3D = m_s3 > 0;
        return m_domainSeen ? SetDomain() : SetInputRanges();
    }

    static void Range(float a, float b, float* scale, float* offset, int c)
    {
        // Maps a to 0 and b to 1: for -1 to 3 the scale is 0.25 and the offset 0.25, so 1 becomes
        // 0.5. a and b must differ.
        scale[c] = 1.0f / (b - a);
        offset[c] = -a * scale[c];
    }
    static bool Off(float a, float b) { return std::fabs(a) > 1e-6f || std::fabs(b - 1.0f) > 1e-6f; }

    // TITLE or DOMAIN keywords (kind 2): one domain a channel, for the one
    // part the table applies.
    bool SetDomain()
    {
        for (int c = 0; c < 3; ++c)
            if (m_mn[c] == m_mx[c])
                return Error(
                    QStringLiteral("Error parsing file, line: %1 (DOMAIN_MIN and DOMAIN_MAX are equal)").arg(m_lineNo));
        table->kind = 2;
        // With both parts present only the curve is applied; the grid stays in the table, but its
        // mask bit is off.
        table->applyMask = m_s1 >= 1 ? 1 : 2;
        const bool oneD = m_s1 > 0;
        // One channel off the default is enough to store the range of all three, because Apply has
        // a single flag per part.
        if (Off(m_mn[0], m_mx[0]) || Off(m_mn[1], m_mx[1]) || Off(m_mn[2], m_mx[2])) {
            for (int c = 0; c < 3; ++c)
                Range(m_mn[c], m_mx[c], oneD ? table->scale1D : table->scale3D,
                      oneD ? table->offset1D : table->offset3D, c);
            (oneD ? table->hasRange1D : table->hasRange3D) = true;
        }
        return true;
    }

    // The other ".cube" (kind 3): an input range a part, the same for its
    // three channels.
    bool SetInputRanges()
    {
        table->kind = 3;
        // Bit 2 for the grid and bit 1 for the curve, as Apply reads them: a text with both gives
        // 3.
        table->applyMask = (m_s3 > 0 ? 2 : 0) + (m_s1 > 0 ? 1 : 0);
        if (m_s1 > 0 && Off(m_mn[0], m_mx[0])) {
            table->hasRange1D = true;
            for (int c = 0; c < 3; ++c)
                Range(m_mn[0], m_mx[0], table->scale1D, table->offset1D, c);
        }
        if (m_s3 > 0 && Off(m_mn[1], m_mx[1])) {
            table->hasRange3D = true;
            for (int c = 0; c < 3; ++c)
                Range(m_mn[1], m_mx[1], table->scale3D, table->offset3D, c);
        }
        return true;
    }

    QIODevice& m_device;
    Record& m_r;
    QString* m_error;
    bool m_header = true, m_leading = true, m_domainSeen = false;
    int m_s1 = 0, m_s3 = 0;
    int64_t m_rows1 = 0, m_rows3 = 0, m_need3 = 0;
    float m_mn[3] = {0, 0, 0}, m_mx[3] = {1, 1, 1};
    PresetReader m_preset;
    int m_lineNo = 0;
};

} // namespace

bool cLUT_1D3_3D::ReadCube(QIODevice& device, Record& params, QString* error)
{
    if (!OpenToRead(device, error))
        return false;
    Record r;
    r.name = params.name;
    CubeReader reader(device, r, error);
    if (!reader.Read())
        return false;
    return Deliver(r, reader.table, params);
}

namespace {

// The ".3dl" mesh line as the curve of all three channels, scaled from the
// bit depth its largest value asks for; the curve applies when an entry
// lies more than one step off the identity.
bool Set3DLMesh(cLUT_1D3_3D& table, const std::vector<int>& mesh, QString* error)
{
    // max_element is dereferenced, so the mesh must not be empty; Read3DL passes only lines of
    // four numbers or more, which also keeps count - 1 above zero.
    const int largest = *std::max_element(mesh.begin(), mesh.end());
    if (largest < 128)
        return Fail(error, QStringLiteral("Error parsing file (the mesh's largest value is below 128)"));
    const int d = LUTBitDepth(largest);
    const float s = float((1 << d) - 1);
    const int count = int(mesh.size());
    table.Set1DSize(count);
    for (int i = 0; i < count; ++i)
        table.curves[0][size_t(i)] = float(mesh[size_t(i)]) / s;
    table.curves[1] = table.curves[2] = table.curves[0];
    // A rounded identity must not count as a curve: entry 1 of a 17-point 10-bit mesh is 64 / 1023
    // = 0.06256 against 1 / 16 = 0.0625, well within one step of 1 / 1023. has1D then stays false
    // and Apply skips the curve.
    for (int j = 0; j < count; ++j)
        if (std::fabs(float(j) / float(count - 1) - table.curves[0][size_t(j)]) > 1.0f / s)
            table.has1D = true;
    return true;
}

// The ".3dl" node lines as the grid: their count must be a cube of two
// nodes a side or more.
bool Set3DLNodes(cLUT_1D3_3D& table, const std::vector<int>& nodes, int nodeMax, QString* error)
{
    if (nodeMax < 128)
        return Fail(error, QStringLiteral("Error parsing file (the nodes' largest value is below 128)"));
    const int d = LUTBitDepth(nodeMax);
    const int S = int(nodes.size() / 3);
    // The cube root is rounded and then checked by multiplying back: 4913 nodes give 17, while
    // 5000 also round to 17 but 17 * 17 * 17 is 4913, so they are refused.
    const int C = int(std::floor(std::pow(float(S), 0.33333334f) + 0.5f));
    if (int64_t(C) * C * C != S)
        return Fail(error, QStringLiteral("Error parsing file (%1 nodes are no cube)").arg(S));
    if (C < 2)
        return Fail(error, QStringLiteral("Error parsing file (a grid of one node has nothing to interpolate)"));
    table.Set3DSize(C);
    const float s = float((1 << d) - 1);
    // A ".3dl" lists its nodes blue fastest, the same order as memory, so they are copied straight
    // through, unlike the rows of a ".cube".
    for (size_t k = 0; k < nodes.size(); ++k)
        table.grid.nodes[k] = float(nodes[k]) / s;
    table.has3D = true;
    return true;
}

} // namespace

bool cLUT_1D3_3D::Read3DL(QIODevice& device, Record& params, QString* error)
{
    if (!OpenToRead(device, error))
        return false;
    Record r;
    r.name = params.name;
    auto table = std::make_shared<cLUT_1D3_3D>();
    bool header = true;
    QString firstComment;
    std::vector<int> mesh, nodes;
    bool haveMesh = false;
    int nodeMax = 0;
    PresetReader preset;
    int lineNo = 0;
    // A cube of kMax3DSize points is the most a text may list.
    const size_t maxNodes = size_t(kMax3DSize) * kMax3DSize * kMax3DSize * 3;
    while (!device.atEnd()) {
        const QByteArray line = device.readLine(20480);
        if (line.isEmpty())
            continue;
        ++lineNo;
        auto fail = [&]() { return Fail(error, ParseError(lineNo)); };
        QString text;
        if (IsComment(line, text)) {
            if (header) {
                if (!text.isEmpty() && !MatchProperties(text, r)) {
                    // A comment on the very first line that matches no property is held back and
                    // becomes the title if no property supplies one.
                    if (lineNo == 1)
                        firstComment = text;
                    else
                        r.comments << text;
                }
            } else {
                preset.Comment(line, r);
            }
            continue;
        }
        if (header) {
            // Any line that is not a comment ends the header, a blank one included; later comments
            // are offered to the preset reader only.
            header = false;
            if (r.title.isEmpty())
                r.title = firstComment;
        }
        LUTTokenizer tok(line);
        const QByteArray key = tok.Token().toUpper();
        // The whole line is skipped, numbers after the keyword included, so they are not taken for
        // a node or a mesh.
        if (key.isEmpty() || key == "3DMESH" || key == "MESH" || key == "GAMMA" || key.startsWith("LUT"))
            continue;
        std::vector<int> ints;
        int v = 0;
        while (tok.TakeInt(v)) {
            ints.push_back(v);
            if (ints.size() > size_t(kMax1DSize))
                return fail();
        }
        if (ints.empty() || ints.size() < 3)
            return fail();
        // The length of a line decides what it is: exactly three integers are a node, four or more
        // the mesh, which may occur once.
        if (ints.size() >= 4) {
            if (haveMesh)
                return fail();
            haveMesh = true;
            mesh = ints;
        } else {
            // Tested before the push, so the vector cannot outgrow the largest cube that
            // Set3DLNodes could accept.
            if (nodes.size() + 3 > maxNodes)
                return Fail(error, QStringLiteral("Error parsing file, line: %1 (more nodes than a %2-point cube)")
                                       .arg(lineNo)
                                       .arg(kMax3DSize));
            for (int k = 0; k < 3; ++k) {
                nodes.push_back(ints[size_t(k)]);
                nodeMax = std::max(nodeMax, ints[size_t(k)]);
            }
        }
    }
    if (lineNo == 0)
        return Fail(error, QStringLiteral("Error parsing file"));
    if (header && r.title.isEmpty())
        r.title = firstComment;
    if (haveMesh && !Set3DLMesh(*table, mesh, error))
        return false;
    if (!nodes.empty() && !Set3DLNodes(*table, nodes, nodeMax, error))
        return false;
    // Either part alone makes a table; the error is for a text that has neither.
    if (!haveMesh && nodes.empty())
        return Fail(error, QStringLiteral("Error parsing file (no mesh and no node)"));
    return Deliver(r, table, params);
}

namespace {

// Each call writes one line and answers false on a short write. WriteBytesLine takes raw bytes,
// because preset data and pieces of a cut comment must go out unconverted.
class LUTLineWriter
{
public:
    explicit LUTLineWriter(QIODevice& d) : m_device(d) {}
    bool WriteLine(const QString& text)
    {
        m_buffer = text.toUtf8();
        m_buffer.append('\n');
        return m_device.write(m_buffer) == m_buffer.size();
    }
    bool WriteBytesLine(const QByteArray& bytes)
    {
        if (!bytes.isEmpty() && m_device.write(bytes) != bytes.size())
            return false;
        return m_device.write("\n", 1) == 1;
    }

private:
    QIODevice& m_device;
    QByteArray m_buffer;
};

QString Fixed6(float v) { return QString::asprintf("%.6f", double(v)); }
QString General(float v) { return QString::asprintf("%g", double(v)); }

// Domain of a part from its scale and offset, snapped to 0 and 1.
void DomainOf(float scale, float offset, float& lo, float& hi)
{
    // The inverse of CubeReader::Range: scale 0.25 and offset 0.25 give lo = -1 and hi = 4 - 1 =
    // 3. Snapping removes rounding noise, as the callers compare exactly with 0 and 1 to decide
    // whether a range is written.
    const float m = -offset * (1.0f / scale);
    lo = std::fabs(m) <= 1e-5f ? 0.0f : m;
    hi = 1.0f / scale + m;
    if (std::fabs(hi - 1.0f) <= 1e-5f)
        hi = 1.0f;
}

bool WritePreset(LUTLineWriter& w, const QByteArray& data)
{
    if (data.isEmpty())
        return true;
    // Rounded up: 200 bytes make (200 + 79) / 80 = 3 lines of 80, 80 and 40. The count goes into
    // the marker line, and PresetReader takes just that many lines.
    const int L = (data.size() + 79) / 80;
    if (!w.WriteLine(QString()) ||
        !w.WriteLine(QStringLiteral("#%1: %2 = %3, %4 = %5")
                         .arg(QStringLiteral("Cindervale_Preset3D"), QStringLiteral("Format"), QStringLiteral("JSON"),
                              QStringLiteral("Lines"))
                         .arg(L)))
        return false;
    for (int k = 0; k < L; ++k)
        if (!w.WriteBytesLine("#" + data.mid(80 * k, 80) + "#"))
            return false;
    return true;
}

} // namespace

namespace {

// What a writer takes of a table: the parts it writes (a curve of two
// entries or more, a grid of two nodes a side or more, each only when the
// table applies it) and the header texts on one line each.
struct LUTWritePlan
{
    // The record must have a table and must outlive the plan, which keeps a reference into it.
    // Members are initialised in the order of their declaration, and w1 and w3 use n and N3, so
    // that order must stay. simplified() turns line breaks into spaces, so a text cannot spill out
    // of its comment line.
    explicit LUTWritePlan(const Record& p)
        : t(*p.table), n(t.has1D ? t.size1D : 0), N3(t.has3D ? t.Grid3DSize() : 0),
          w1(n >= 2 && (t.applyMask & 1) && int(t.curves[0].size()) >= n), w3(N3 >= 2 && (t.applyMask & 2)),
          title(p.title.simplified()), copyright(p.copyright.simplified()), creator(p.createdBy.simplified())
    {}
    const cLUT_1D3_3D& t;
    const int n;
    const int N3;
    const bool w1;
    const bool w3;
    const QString title, copyright, creator;
};

// The header comments: the title (when `withTitle`), each comment through
// `writeComment`, the copyright and the creator; `wrote` tells whether a
// line went out.
template <class WriteComment>
bool WriteHeaderComments(LUTLineWriter& w, const LUTWritePlan& plan, const Record& p, bool withTitle,
                         WriteComment writeComment, bool& wrote)
{
    // A kind 2 ".cube" passes false here, as its title goes into the TITLE keyword instead.
    if (withTitle && !plan.title.isEmpty()) {
        if (!w.WriteLine(QStringLiteral("#Title: ") + plan.title))
            return false;
        wrote = true;
    }
    for (const QString& c : p.comments) {
        const QString s = c.simplified();
        if (s.isEmpty())
            continue;
        if (!writeComment(s))
            return false;
        wrote = true;
    }
    if (!plan.copyright.isEmpty()) {
        if (!w.WriteLine(QStringLiteral("#Copyright: ") + plan.copyright))
            return false;
        wrote = true;
    }
    if (!plan.creator.isEmpty()) {
        if (!w.WriteLine(QStringLiteral("#Created by: ") + plan.creator))
            return false;
        wrote = true;
    }
    return true;
}

// A ".cube" comment in lines below 250 bytes, cut at a space where there
// is one.
bool WriteCubeComment(LUTLineWriter& w, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    while (bytes.size() >= 250) {
        // The search starts at index 249, so a piece has at most 249 bytes, and the space at the
        // cut is dropped: 300 bytes with the last such space at 240 become 240 and 59. A space at
        // index 0 does not count, since it would give an empty piece.
        int cut = bytes.lastIndexOf(' ', 249);
        QByteArray piece;
        if (cut > 0) {
            piece = bytes.left(cut);
            bytes = bytes.mid(cut + 1);
        } else {
            piece = bytes.left(249);
            bytes = bytes.mid(249);
        }
        if (!w.WriteBytesLine("#" + piece))
            return false;
    }
    return w.WriteBytesLine("#" + bytes);
}

// A ".cube" with TITLE and DOMAIN keywords (kind 2): one part, its domain
// written when it is not 0 to 1.
bool WriteCubeDomainKeywords(LUTLineWriter& w, const LUTWritePlan& plan, bool wrote)
{
    const cLUT_1D3_3D& t = plan.t;
    const bool w1 = plan.w1;
    if (!plan.title.isEmpty()) {
        if (!w.WriteLine(QStringLiteral("TITLE \"%1\"").arg(plan.title)))
            return false;
        wrote = true;
    }
    // The blank line separates the keywords from whatever came before them and is left out when
    // nothing did.
    if (wrote && !w.WriteLine(QString()))
        return false;
    if (!w.WriteLine(w1 ? QStringLiteral("LUT_1D_SIZE %1").arg(plan.n) : QStringLiteral("LUT_3D_SIZE %1").arg(plan.N3)))
        return false;
    float lo[3], hi[3];
    bool other = false;
    for (int c = 0; c < 3; ++c) {
        DomainOf(w1 ? t.scale1D[c] : t.scale3D[c], w1 ? t.offset1D[c] : t.offset3D[c], lo[c], hi[c]);
        // One channel off the default writes both DOMAIN lines for all three. Leaving them out
        // loses nothing, as CubeReader starts from 0 and 1.
        other = other || lo[c] != 0.0f || hi[c] != 1.0f;
    }
    return !other ||
           (w.WriteLine(QStringLiteral("DOMAIN_MIN %1 %2 %3").arg(General(lo[0]), General(lo[1]), General(lo[2]))) &&
            w.WriteLine(QStringLiteral("DOMAIN_MAX %1 %2 %3").arg(General(hi[0]), General(hi[1]), General(hi[2]))));
}

// A part's size keyword and, when its range is not 0 to 1, its
// INPUT_RANGE keyword.
bool WriteCubeSizeAndRange(LUTLineWriter& w, const char* part, int size, float scale, float offset)
{
    if (!w.WriteLine(QStringLiteral("LUT_%1_SIZE %2").arg(QLatin1String(part)).arg(size)))
        return false;
    float lo, hi;
    DomainOf(scale, offset, lo, hi);
    // One range stands for the three channels of the part, so WriteCube passes channel 0's scale
    // and offset.
    return (lo == 0.0f && hi == 1.0f) ||
           w.WriteLine(QStringLiteral("LUT_%1_INPUT_RANGE %2 %3").arg(QLatin1String(part), General(lo), General(hi)));
}

// The data sections: the curve's entries, then the grid's nodes red
// fastest.
bool WriteCubeData(LUTLineWriter& w, const LUTWritePlan& plan)
{
    const cLUT_1D3_3D& t = plan.t;
    // The curve must precede the grid, because CubeReader::Row assigns rows to the parts in that
    // order.
    if (plan.w1) {
        if (!w.WriteLine(QString()) || !w.WriteLine(QStringLiteral("#1D data section")))
            return false;
        for (int i = 0; i < plan.n; ++i)
            if (!w.WriteLine(Fixed6(t.curves[0][size_t(i)]) + QLatin1Char(' ') + Fixed6(t.curves[1][size_t(i)]) +
                             QLatin1Char(' ') + Fixed6(t.curves[2][size_t(i)])))
                return false;
    }
    if (plan.w3) {
        const int N3 = plan.N3;
        if (!w.WriteLine(QString()) || !w.WriteLine(QStringLiteral("#3D data section")))
            return false;
        for (int b = 0; b < N3; ++b)
            for (int g = 0; g < N3; ++g)
                for (int r = 0; r < N3; ++r) {
                    // Red runs fastest in the text but slowest in memory: for two points a side
                    // the second line is red 1, green 0, blue 0, taken from index 12.
                    const size_t idx = size_t((r * N3 + g) * N3 + b) * 3;
                    if (!w.WriteLine(Fixed6(t.grid.nodes[idx]) + QLatin1Char(' ') + Fixed6(t.grid.nodes[idx + 1]) +
                                     QLatin1Char(' ') + Fixed6(t.grid.nodes[idx + 2])))
                        return false;
                }
    }
    return true;
}

// The ".3dl" mesh line: the curve (or the identity) at `count` points,
// scaled to the bit depth that count asks for, at least 10 bits.
QString MeshLine(const LUTWritePlan& plan)
{
    // At least five points, because Read3DL takes a line of three integers for a node and needs
    // four or more for a mesh.
    const int count = std::max(5, plan.w1 ? plan.n : plan.N3);
    const int d = LUTBitDepth(count);
    // A 33-point mesh asks for 8 bits but is written in 10, with a maximum of 1023; 4096 points
    // ask for 12 and get 4095, so neighbouring points of an identity still differ.
    const float M = float(std::max(1023, (1 << d) - 1));
    QString meshLine;
    for (int i = 0; i < count; ++i) {
        float v;
        // A curve that already has count entries is written as it is; one of two to four entries
        // is resampled to five points through Lookup1D.
        if (plan.w1 && plan.n == count) {
            v = plan.t.curves[0][size_t(i)];
        } else {
            const float x = float(i) / float(count - 1);
            v = plan.w1 ? cLUT_1D3_3D::Lookup1D(plan.n, x, plan.t.curves[0]) : x;
        }
        v = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
        if (i)
            meshLine += QLatin1Char(' ');
        meshLine += QString::number(int(std::floor(v * M + 0.5f)));
    }
    return meshLine;
}

// The ".3dl" node lines in 12 bits: the grid's, or the corners of the
// identity when the table has no grid.
bool Write3DLNodes(LUTLineWriter& w, const LUTWritePlan& plan)
{
    // Clamps, with NaN going to 0, then rounds to the nearest step: 0.5 gives 2048.
    auto q = [](float v) {
        v = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
        return int(std::floor(v * 4095.0f + 0.5f));
    };
    if (plan.w3) {
        const std::vector<float>& g = plan.t.grid.nodes;
        const size_t nodes = size_t(plan.N3) * size_t(plan.N3) * size_t(plan.N3);
        // Memory order is the order of the text, so the nodes go out one after another.
        for (size_t k = 0; k < nodes; ++k)
            if (!w.WriteLine(QStringLiteral("%1 %2 %3").arg(q(g[k * 3])).arg(q(g[k * 3 + 1])).arg(q(g[k * 3 + 2]))))
                return false;
        return true;
    }
    // The bits of k are red, green and blue from the highest down, so blue changes fastest as in a
    // real grid: k = 6 writes "4095 4095 0".
    for (int k = 0; k < 8; ++k)
        if (!w.WriteLine(
                QStringLiteral("%1 %2 %3").arg((k & 4) ? 4095 : 0).arg((k & 2) ? 4095 : 0).arg((k & 1) ? 4095 : 0)))
            return false;
    return true;
}

} // namespace

bool cLUT_1D3_3D::WriteCube(QIODevice& device, const Record& p)
{
    if (!p.table)
        return false;
    const LUTWritePlan plan(p);
    LUTLineWriter w(device);
    bool wrote = false;
    // A false from here on may leave part of the text in the device; SaveFile deals with that by
    // cancelling the write.
    if (!WriteHeaderComments(
            w, plan, p, plan.t.kind != 2, [&](const QString& s) { return WriteCubeComment(w, s); }, wrote))
        return false;
    // A kind 2 text has a single domain, so a table that would write both parts cannot be
    // expressed in it and is refused.
    if ((!plan.w1 && !plan.w3) || (plan.t.kind == 2 && plan.w1 && plan.w3))
        return false;
    if (plan.t.kind == 2) {
        if (!WriteCubeDomainKeywords(w, plan, wrote))
            return false;
    } else {
        if (wrote && !w.WriteLine(QString()))
            return false;
        if (plan.w1 && !WriteCubeSizeAndRange(w, "1D", plan.n, plan.t.scale1D[0], plan.t.offset1D[0]))
            return false;
        if (plan.w3 && !WriteCubeSizeAndRange(w, "3D", plan.N3, plan.t.scale3D[0], plan.t.offset3D[0]))
            return false;
    }
    // The preset block must follow the rows, since CubeReader looks for it only after the header
    // has ended.
    return WriteCubeData(w, plan) && WritePreset(w, p.presetData);
}

bool cLUT_1D3_3D::Write3DL(QIODevice& device, const Record& p)
{
    if (!p.table)
        return false;
    const LUTWritePlan plan(p);
    LUTLineWriter w(device);
    bool wrote = false;
    if (!WriteHeaderComments(
            w, plan, p, true, [&](const QString& s) { return w.WriteLine(QStringLiteral("#") + s); }, wrote))
        return false;
    if (wrote && !w.WriteLine(QString()))
        return false;
    if (!plan.w1 && !plan.w3)
        return false;
    // The mesh goes out even when the table has only a grid; it is then the identity at the grid's
    // own points.
    if (!w.WriteLine(MeshLine(plan)) || !w.WriteLine(QString()))
        return false;
    return Write3DLNodes(w, plan) && WritePreset(w, p.presetData);
}

bool cLUT_1D3_3D::SaveFile(const QString& path, const Record& params)
{
    const bool cube = path.endsWith(QLatin1String(".cube"), Qt::CaseInsensitive);
    const bool dl = path.endsWith(QLatin1String(".3dl"), Qt::CaseInsensitive);
    if (!cube && !dl)
        return false;
    // QSaveFile collects the text in a temporary file and replaces the target only in commit(), so
    // an older file of that name survives any failure before it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.cancelWriting();
        return false;
    }
    const bool ok = cube ? WriteCube(file, params) : Write3DL(file, params);
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool cLUT_1D3_3D::ReadFile(const QString& path, Record& params, QString* error)
{
    QFile file;
    QString why;
    if (!OpenRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Text, &why))
        return Fail(error, QStringLiteral("%1: %2").arg(path, why));
    const QString ext = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
    // The device is open by now, so the readers do not open it again. The extension is tested
    // after the opening, and a file that cannot be opened is therefore reported as such, whatever
    // its name ends in.
    if (ext.compare(QLatin1String("cube"), Qt::CaseInsensitive) == 0)
        return ReadCube(file, params, error);
    if (ext.compare(QLatin1String("3dl"), Qt::CaseInsensitive) == 0)
        return Read3DL(file, params, error);
    return Fail(error, QStringLiteral("%1: not a .cube or .3dl file").arg(path));
}

} // namespace Zorpa::Document
