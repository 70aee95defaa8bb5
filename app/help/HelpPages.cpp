// Writes the help pages whose lists come from the program's own tables: the
// effects from the effect registry and the file formats from the format
// registry. The build runs it into the Help folder beside the program
// (app/help/CMakeLists.txt); the other pages of that folder are written by
// hand. Usage: velmoria_helppages <folder>
#include "effects/framework/FilterRegistry.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatRegistry.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

using namespace Zorpa::Document::FileFormat;

// Builds two HTML pages in memory and writes them to the folder named on the command line. Each
// body function turns one registry into table rows, Page puts the shared frame around the result,
// and Write stores it as UTF-8. Text from the registries passes through here before it enters the
// markup, so a character such as < shows as itself.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// The title is escaped here, but body goes in as finished markup, so its builder must have escaped
// its texts. The two-argument arg() replaces both markers in one pass; with chained calls, a "%1"
// or "%2" inside the inserted text could be taken for a marker.
QString Page(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>%1</title>"
                          "<link rel=\"stylesheet\" href=\"help.css\"></head>\n<body>\n"
                          "<nav><a href=\"index.html\">Contents</a></nav>\n<h1>%1</h1>\n%2</body>\n</html>\n")
        .arg(Escaped(title), body);
}

QString EffectsBody()
{
    QString body = QStringLiteral(
        "<p>The effects in the order of the effect list. Effects with built-in presets show them below the list; "
        "every effect keeps the presets you save.</p>\n");
    // Scans the whole registry once per group, which keeps registry order within a table. A row
    // whose group is neither 0 nor 1 appears in no table.
    for (int group : {0, 1}) {
        body += QStringLiteral("<h2>%1</h2>\n<table>\n<tr><th>Effect</th><th>Built-in presets</th>"
                               "<th>In the plug-in</th></tr>\n")
                    .arg(Escaped(QString::fromLatin1(FilterCategoryName(group))));
        for (const FilterDescriptor& row : FilterRows()) {
            if (row.group != group)
                continue;
            body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                        .arg(Escaped(QString::fromLatin1(row.displayName)),
                             row.presetFile ? QStringLiteral("yes") : QStringLiteral("no"),
                             (row.hosts & kFilterInEngine) ? QStringLiteral("yes") : QStringLiteral("no"));
        }
        body += QStringLiteral("</table>\n");
    }
    return body;
}

QString FormatsBody()
{
    QString body = QStringLiteral("<p>The formats the program opens and saves. A file whose name has no known "
                                  "extension is recognised by its contents.</p>\n<table>\n"
                                  "<tr><th>Format</th><th>Files</th><th>Opens</th><th>Saves</th></tr>\n");
    int count = 0;
    const FormatFactory* rows = FormatFactories(count);
    for (int i = 0; i < count; ++i) {
        // A row without a create function, or whose function returns null, is left out of the
        // table. The object lives for one pass, long enough to read its capabilities and filter.
        std::unique_ptr<FileFormatBase> format(rows[i].create ? rows[i].create() : nullptr);
        if (!format)
            continue;
        const int caps = format->GetCapabilities();
        const QString filter = QString::fromUtf8(format->GetFilter() ? format->GetFilter() : "");
        // Splits the filter at its first parenthesis: "Abc (*.abc *.ab)" has open = 4, giving the
        // name "Abc" and the files "*.abc *.ab". Without a parenthesis open is -1, so the whole
        // text is the name and the files cell stays empty.
        const int open = filter.indexOf(QLatin1Char('('));
        const QString name = (open > 0 ? filter.left(open) : filter).trimmed();
        const QString files = open >= 0 ? filter.mid(open + 1).remove(QLatin1Char(')')).trimmed() : QString();
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                    .arg(Escaped(name), Escaped(files),
                         (caps & kFeatureLoad) ? QStringLiteral("yes") : QStringLiteral("no"),
                         (caps & kFeatureSave) ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    return body + QStringLiteral("</table>\n");
}

bool Write(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    // Compares with the encoded length, since a non-ASCII character takes more than one byte in
    // UTF-8.
    return f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders and succeeds when the folder already exists, so the
    // program can run again on the same folder.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // The && stops at the first failure: if the effects page cannot be written, the formats page
    // is not attempted. Either failure gives exit code 1, while a wrong argument count gives 2.
    const bool ok =
        Write(folder + QStringLiteral("/effects.html"), Page(QStringLiteral("Effects"), EffectsBody())) &&
        Write(folder + QStringLiteral("/formats.html"), Page(QStringLiteral("File formats"), FormatsBody()));
    if (!ok)
        std::fprintf(stderr, "cannot write the pages into %s\n", argv[1]);
    return ok ? 0 : 1;
}
