// The one exception of the format code, and the failure record that the
// format interface keeps of it.
//
// A FileFormatError carries a message that is already translated (context
// "FileFormat") and the kind of failure it is; it is thrown and caught by
// value. Every format entry point catches it, keeps it as its last error
// (FormatFailure: text and kind) and returns false, so it never leaves the
// format interface. The manager copies the record, and the window and the
// tests decide what to tell by its kind, never by its words.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace Zorpa::Document::FileFormat {

// What went wrong, as callers tell failures apart.
enum class ErrorKind : uint8_t {
    // The data is of a format the program reads and is wrong or ends early.
    // The kind of every error a reader throws unless it says otherwise.
    Damaged,
    // The data is not of the format asked ("Bad File Format"), or of none
    // the program reads (every format refused it).
    NotAPicture,
    // The name is a pipe, device or socket, not a file of data.
    NotAFileOfData,
    // A sound file refused for its size or for the work it would take: the
    // text names the limit it passes.
    OverLimit,
    // The file cannot be opened or read (the system's words).
    ReadError,
    // The user cancelled.
    Canceled,
    // Anything else: an unknown exception, no memory, a failed write, an
    // unsupported variant, a text set without a kind.
    Failed,
};

class FileFormatError
{
public:
    explicit FileFormatError(QString message, ErrorKind kind = ErrorKind::Damaged)
        : m_message(std::move(message)), m_kind(kind)
    {}

    const QString& Message() const { return m_message; }
    ErrorKind Kind() const { return m_kind; }

private:
    QString m_message;
    ErrorKind m_kind;
};

// A failure as a format and the manager keep it: its text (translated) and
// its kind. Empty (no text, kind Failed) when nothing failed.
class FormatFailure
{
public:
    FormatFailure() = default;
    FormatFailure(ErrorKind kind, QString text) : m_text(std::move(text)), m_kind(kind) {}
    explicit FormatFailure(const FileFormatError& error) : m_text(error.Message()), m_kind(error.Kind()) {}

    // A text set without a kind (the formats' own refusals, the dialogs):
    // kind NotAPicture when it says that the data is not of the format
    // (SaysNotOfFormat, FileFormatBase.h), Failed otherwise.
    FormatFailure& operator=(const QString& text);
    FormatFailure& operator+=(const QString& more)
    {
        m_text += more;
        return *this;
    }

    const QString& Text() const { return m_text; }
    ErrorKind Kind() const { return m_kind; }
    bool isEmpty() const { return m_text.isEmpty(); }
    void clear() { *this = FormatFailure(); }
    // The text, where the format code passes the error on as words.
    operator const QString&() const { return m_text; }

private:
    QString m_text;
    ErrorKind m_kind = ErrorKind::Failed;
};

} // namespace Zorpa::Document::FileFormat
