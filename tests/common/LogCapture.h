// Collects the messages of one logging category while it lives, debug
// messages included, and puts the previous handler and filter rules back
// when it goes. One capture at a time: the handler is process-wide.
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace TestSupport {

class LogCapture
{
public:
    explicit LogCapture(const char* category) : m_previous(nullptr)
    {
        {
            QMutexLocker lock(&Mutex());
            Category() = category;
            Lines().clear();
        }
        QLoggingCategory::setFilterRules(QStringLiteral("%1.debug=true").arg(QLatin1String(category)));
        m_previous = qInstallMessageHandler(&LogCapture::Handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Messages() const
    {
        QMutexLocker lock(&Mutex());
        return Lines();
    }
    // How many messages contain text.
    int Count(const QString& text) const
    {
        int n = 0;
        for (const QString& line : Messages())
            n += line.contains(text) ? 1 : 0;
        return n;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        QMutexLocker lock(&Mutex());
        if (context.category && Category() == context.category)
            Lines().append(message);
    }
    static QMutex& Mutex()
    {
        static QMutex m;
        return m;
    }
    static QByteArray& Category()
    {
        static QByteArray c;
        return c;
    }
    static QStringList& Lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler m_previous;
};

} // namespace TestSupport
