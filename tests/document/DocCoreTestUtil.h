// Helpers of the document-core tests: capture of "lib.doc" log lines.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace DocCoreTest {

// Collects every message of the category "lib.doc" while alive; other
// categories go on to the previous handler.
class DocLogCapture
{
public:
    DocLogCapture() : m_previous(qInstallMessageHandler(&Handler)) { Current() = this; }
    ~DocLogCapture()
    {
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
    }
    DocLogCapture(const DocLogCapture&) = delete;
    DocLogCapture& operator=(const DocLogCapture&) = delete;

    QStringList critical; // messages at critical level
    QStringList other;    // every other level

private:
    static DocLogCapture*& Current()
    {
        static DocLogCapture* current = nullptr;
        return current;
    }
    static void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        DocLogCapture* self = Current();
        if (self && ctx.category && QString::fromLatin1(ctx.category) == QLatin1String("lib.doc")) {
            (type == QtCriticalMsg ? self->critical : self->other).append(msg);
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, ctx, msg);
    }

    QtMessageHandler m_previous;
};

} // namespace DocCoreTest
