// The PSD read state: construction, progress engines, the checked block
// helpers every section reader uses, the layer record's defaults and the
// two numeric helpers of the descriptor readers.
#include "fileformat/psd/PsdFileStruct.h"

#include "datastorage/Progress.h"
#include "fileformat/FfLog.h"
#include "fileformat/psd/PsdPathData.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QIODevice>

#include <cmath>
#include <limits>

namespace Zorpa::Document::FileFormat {

// Holds the state of one PSD read: progress and cancelling, length checks against the file size,
// error messages that name the current section, and lookups for layer channels. Section readers
// take a block's end from BlockEnd, read, and close with FinishBlock, so a wrong length shows up
// at the block it belongs to. Damaged throws with the Section text included, and Placed adds that
// text to errors raised by code that does not know it. The message texts are therefore a contract:
// Placed recognises errors by comparing them.
QString TextDamagedFile() { return QCoreApplication::translate("FileFormat", "Damaged file!"); }
QString TextUnsupportedColor() { return QCoreApplication::translate("FileFormat", "Unsupported color space!"); }
QString TextUnsupportedDepth() { return QCoreApplication::translate("FileFormat", "Unsupported bit depth!"); }

// Brings an angle into -180..180 with both ends allowed: 270 gives -90, 540 gives 180 and -180
// stays. NaN and infinities give 0.
double NormalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    // A hostile angle of 1e300 must not loop: fold the whole turns first.
    if (angle < -180.0 || angle > 180.0)
        angle = std::fmod(angle, 360.0);
    // After fmod the value lies strictly between -360 and 360, so each loop runs at most once.
    while (angle < -180.0)
        angle += 360.0;
    while (angle > 180.0)
        angle -= 360.0;
    return angle;
}

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. The limits are tested before the cast
// because converting a double outside the int range is undefined; larger values and infinities
// stop at the limits.
int RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = value < 0 ? value - 0.5 : value + 0.5;
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r); // truncates toward zero
}

// --- progress ----------------------------------------------------------------

ProgressEngine::ProgressEngine(PsdFileStruct& owner, DataStorage::ProgressData* progress)
    : m_owner(owner), m_progress(progress), m_size(uint64_t(std::max<int64_t>(owner.Size(), 0)))
{
    // Paired with PopRange in the destructor, so the range is also closed when an exception
    // unwinds the read. The total of 100 makes one step equal one percent of the file.
    m_progress->PushRange();
    m_progress->SetTotal(100);
}

ProgressEngine::~ProgressEngine() { m_progress->PopRange(); }

void ProgressEngine::Step()
{
    // Tested before the early returns, so cancelling works even when the size is 0 or the position
    // has not moved.
    if (m_progress->IsCanceled())
        throw FileFormatError(TextCanceledByUser(), ErrorKind::Canceled);
    if (m_size == 0)
        return;
    const int64_t pos = m_owner.Pos();
    if (pos <= 0)
        return;
    // Progress follows the file position: at byte 1300 of 5000 this is 26, and with 20 reported
    // before, 6 steps are added. A seek backwards reports nothing, because m_last only grows.
    const uint64_t percent = std::min<uint64_t>(uint64_t(pos) * 100 / m_size, 100);
    if (percent > m_last) {
        m_progress->StepBy(int(percent - m_last));
        m_last = uint32_t(percent);
    }
}

// --- the struct --------------------------------------------------------------

PsdFileStruct::PsdFileStruct(QIODevice* device, uint16_t version)
    : BaseReadWrite(device, BaseReadWrite::BigEndian), Version(version), GlobalText(ContainerNode::Create()),
      m_progress(std::make_unique<BaseProgressEngine>())
{
    if (!device)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Can not create PsdFileStruct!"));
    // Reading starts at the first byte wherever the caller left the device.
    device->seek(0);
}

PsdFileStruct::~PsdFileStruct()
{
    // The engine first: it closes the progress range also after a failure.
    m_progress.reset();
}

// Null puts the plain base engine in place, so m_progress is never left empty. Replacing an engine
// destroys the old one, which closes its progress range.
void PsdFileStruct::SetProgress(DataStorage::ProgressData* progress)
{
    std::unique_ptr<BaseProgressEngine> engine;
    if (progress)
        engine = std::make_unique<ProgressEngine>(*this, progress);
    else
        engine = std::make_unique<BaseProgressEngine>();
    m_progress = std::move(engine);
}

// Models without a case of their own, RGB among them, are treated as RGB with alpha.
int32_t PsdFileStruct::DocumentColorFormat() const
{
    switch (ColorModel) {
    case kModelGray: return kSetGrayAlpha;
    case kModelCMYK: return kSetCMYKAlpha;
    case kModelLab: return kSetLabAlpha;
    default: return kSetRGBAlpha;
    }
}

namespace {

// The words of the reader's section names; longer phrases first, so that
// "Layer record" is one phrase and not "Layer" and "record".
const char* const kSectionWords[] = {
    QT_TRANSLATE_NOOP("FileFormat", "Layer and mask information"),
    QT_TRANSLATE_NOOP("FileFormat", "Color mode data"),
    QT_TRANSLATE_NOOP("FileFormat", "Image resources"),
    QT_TRANSLATE_NOOP("FileFormat", "Image resource"),
    QT_TRANSLATE_NOOP("FileFormat", "Image data"),
    QT_TRANSLATE_NOOP("FileFormat", "Layer record"),
    QT_TRANSLATE_NOOP("FileFormat", "Layer tree"),
    QT_TRANSLATE_NOOP("FileFormat", "Global block"),
    QT_TRANSLATE_NOOP("FileFormat", "Header"),
    QT_TRANSLATE_NOOP("FileFormat", "Layer"),
    QT_TRANSLATE_NOOP("FileFormat", "block"),
    QT_TRANSLATE_NOOP("FileFormat", "channel"),
};

// A section name as the user's message shows it: its words translated, the
// quoted names ('Shadow', 'lfx2') and the numbers as they stand. Section
// itself stays English for the log.
QString ShownSection(const QString& section)
{
    // Built once, on the first call. A quoted name is the first alternative and lies outside the
    // capture group, which is how the loop tells it from a section word. Alternatives are tried in
    // table order, hence the need for longer phrases first.
    static const QRegularExpression words([] {
        QStringList alternatives;
        for (const char* w : kSectionWords)
            alternatives << QRegularExpression::escape(QLatin1String(w));
        return QStringLiteral("'[^']*'|\\b(%1)\\b").arg(alternatives.join(QLatin1Char('|')));
    }());
    QString out;
    int done = 0;
    auto it = words.globalMatch(section);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += section.mid(done, m.capturedStart() - done);
        // In "Layer record 3 'Layer'" the phrase "Layer record" is translated, " 3 " is copied as
        // the gap between matches, and the quoted 'Layer' is copied unchanged because group 1 is
        // empty.
        out += m.capturedLength(1) > 0 ? QCoreApplication::translate("FileFormat", m.captured(1).toUtf8().constData())
                                       : m.captured(0);
        done = m.capturedEnd();
    }
    return out + section.mid(done);
}

} // namespace

// Does not return. The section follows the fixed text directly as " [...]", and Placed relies on
// that form to see that a message already has its section.
void PsdFileStruct::Damaged(const QString& what) const
{
    QString text = TextDamagedFile();
    if (!Section.isEmpty())
        text += QStringLiteral(" [%1]").arg(ShownSection(Section));
    if (!what.isEmpty())
        text += QLatin1Char(' ') + what;
    throw FileFormatError(text);
}

// Returns the error to throw and does not throw itself. Errors it does not recognise, and all
// errors while Section is empty, come back as they are. The comparison uses translated texts, so
// the code that raises a read or seek error must use the same source strings.
FileFormatError PsdFileStruct::Placed(const FileFormatError& error)
{
    const QString& message = error.Message();
    const QString readError = QCoreApplication::translate("FileFormat", "Read error!");
    const QString seekError = QCoreApplication::translate("FileFormat", "Seek error!");
    const QString damaged = TextDamagedFile();
    if (Section.isEmpty())
        return error;
    // A damaged-data text of a piece that does not know the section ("Damaged
    // file! what") gets it; one that has a section keeps it.
    if (message.startsWith(damaged) && !message.startsWith(damaged + QStringLiteral(" [")))
        return FileFormatError(
            QStringLiteral("%1 [%2]%3").arg(damaged, ShownSection(Section), message.mid(damaged.size())));
    if (message != readError && message != seekError)
        return error;
    // Every read of this stream is checked against the device's size, so a
    // read that fails at or past the end met a cut file.
    const int64_t size = Size();
    // The position tells a cut file from a device failure: at or past the end the message says the
    // file ends inside the section, elsewhere the read error keeps its wording and gains the
    // section.
    if (message == readError && size >= 0 && Pos() >= size)
        return FileFormatError(QStringLiteral("%1 [%2] %3")
                                   .arg(TextDamagedFile(), ShownSection(Section),
                                        QCoreApplication::translate("FileFormat", "the file ends inside it")));
    return FileFormatError(QStringLiteral("%1 [%2]").arg(message, ShownSection(Section)));
}

// Gives names such as "Layer record 3 'Shadow'". The quotes keep ShownSection from translating
// words inside a layer's own name.
QString PsdRecordSection(const char* what, int index, const QString& name)
{
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(index);
    if (!name.isEmpty())
        text += QStringLiteral(" '%1'").arg(name);
    return text;
}

// Checks without reading or moving. With 100 bytes and position 90, a length of 10 passes and 11
// throws; a length of 0 passes even at the very end.
void PsdFileStruct::RequireBytes(uint64_t length, const char* what)
{
    const int64_t pos = Pos();
    const int64_t size = Size();
    // The order matters: the length must be known to fit int64_t before it is cast, and pos must
    // not exceed size before the subtraction. Comparing with size - pos avoids a sum of pos and
    // length that could overflow.
    if (pos < 0 || length > uint64_t(std::numeric_limits<int64_t>::max()) || pos > size ||
        int64_t(length) > size - pos) {
        const QString bytes = what ? QCoreApplication::translate("FileFormat", what)
                                   : QCoreApplication::translate("FileFormat", "a block of %1 bytes").arg(length);
        Damaged(QCoreApplication::translate("FileFormat", "%1 at offset %2 runs past the end of the file (%3 bytes)")
                    .arg(bytes)
                    .arg(pos)
                    .arg(size));
    }
}

// Must be called with the position on the block's first byte. The check has already bounded the
// sum by the file size, so it cannot overflow.
int64_t PsdFileStruct::BlockEnd(uint64_t length, const char* what)
{
    RequireBytes(length, what);
    return Pos() + int64_t(length);
}

// Takes 8 bytes in a PSB file and 4 otherwise, so it fits only those length fields that widen in
// PSB; using it on a fixed field would shift all that follows.
uint64_t PsdFileStruct::ReadLength() { return IsPsb() ? ReadUInt64() : ReadUInt32(); }

// Throws the very text that Placed looks for, so the section name can be added further up.
void PsdFileStruct::SeekTo(int64_t position)
{
    if (position < 0 || !Seek(position))
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Seek error!"));
}

// Reading too little is tolerated and reading too much is not. With the block ending at 200,
// position 190 moves on to 200, while 204 is reported as 4 bytes past the length.
void PsdFileStruct::FinishBlock(int64_t blockEnd)
{
    const int64_t pos = Pos();
    if (pos > blockEnd)
        Damaged(
            QCoreApplication::translate("FileFormat", "its data runs %1 bytes past its length").arg(pos - blockEnd));
    if (pos < blockEnd)
        SeekTo(blockEnd);
}

// Records the early end and returns, so the caller can go on with what it has. The flag is set for
// the whole read, not per section.
void PsdFileStruct::NoteDataEnded(const QString& part, const QString& what)
{
    DataEndedEarly = true;
    qCInfo(lcFf).noquote() << QStringLiteral("PSD: [%1] %2").arg(part, what);
}

// --- layer records -------------------------------------------------------------

PsdLayerRecord::PsdLayerRecord(int32_t recordIndex) : index(recordIndex), channelRanges(4, kPsdDefaultBlendRange)
{
    // Each tree gets a container of its own, and all of them carry the record's index as their
    // name.
    const QByteArray name = QByteArray::number(recordIndex);
    for (ContainerNode::ptr_t& t : trees)
        t = ContainerNode::Create(name);
}

// Returns the first match or null, as a pointer into the record's own list, so it must not be kept
// across changes to that list. Looking for 0 finds a channel that PsdDocumentChannelId could not
// assign.
const PsdChannelInfo* PsdLayerRecord::FindChannel(int32_t documentId) const
{
    for (const PsdChannelInfo& c : channels)
        if (c.documentId == documentId)
            return &c;
    return nullptr;
}

PsdChannelInfo* PsdLayerRecord::FindChannel(int32_t documentId)
{
    for (PsdChannelInfo& c : channels)
        if (c.documentId == documentId)
            return &c;
    return nullptr;
}

int32_t PsdDocumentChannelId(int colorModel, int fileId)
{
    // These ids mean the same in each colour model, so they are settled before the model is looked
    // at; other negative ids give 0.
    switch (fileId) {
    case kPsdFileTransparency: return DataStorage::kChannelAlpha;
    case kPsdFileUserMask: return DataStorage::kChannelMask;
    case kPsdFileRealUserMask: return DataStorage::kChannelExtra;
    default: break;
    }
    if (fileId < 0)
        return 0;
    // Adds the file's channel number to the model's first channel id, which requires the ids of a
    // model to be consecutive. In RGB, 2 gives kChannelRed + 2, and 3 is beyond the model and
    // gives 0.
    switch (colorModel) {
    case kModelGray: return fileId == 0 ? DataStorage::kChannelGray : 0;
    case kModelRGB: return fileId < 3 ? DataStorage::kChannelRed + fileId : 0;
    case kModelCMYK: return fileId < 4 ? DataStorage::kChannelCyan + fileId : 0;
    case kModelLab: return fileId < 3 ? DataStorage::kChannelL + fileId : 0;
    default: return 0;
    }
}

} // namespace Zorpa::Document::FileFormat
