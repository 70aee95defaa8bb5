// Effects run the way batch processing runs them: no calculation thread (no
// messages), the parameters from lists (keys missing from the lists take
// their defaults), the source a pyramid over the image plane and the
// destination the plane itself, and, when the effect asks for one, the
// Classic second pass with 60 % / 40 % of the progress.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class filterBase;
class DataUtils;
class QImage;

namespace Zorpa {
class ZipModelTree;
}

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

// secondPass: the Classic object for effects that ask for a second pass
// (null: no second pass). False when the run fails or is cancelled; error
// (when given) then holds what the effect said, or is empty when it said
// nothing.
bool RunFilterBatch(filterBase& filter, Zorpa::DataStorage::PixelPlane& plane, const QStringList& names,
                    const QVariantList& values, Zorpa::DataStorage::ProgressData* progress, DataUtils* data,
                    filterBase* secondPass, QString* error = nullptr);

// Collects what runs without a calculation thread say on the calling thread
// while it lives (see FilterRun::SetMessageSink).
class RunMessages
{
public:
    RunMessages();
    ~RunMessages();
    RunMessages(const RunMessages&) = delete;
    RunMessages& operator=(const RunMessages&) = delete;
    // The texts said so far, one a line.
    QString Text() const { return texts_.join(QLatin1Char('\n')); }

private:
    QStringList texts_;
    QStringList* previous_;
};

// Parameter lists from "key=value" texts for the effect's keys: image keys
// take a reference ("osfile://path", "zipframe://entry", or a plain path)
// loaded through data; points take "x;y"; colours "R/G/B[/A]" (0..255, the
// preset texts' form) or a colour name ("#RRGGBB"); numbers a number (the
// record rounds and bounds it); switches true/false or 1/0; texts themselves.
// An unknown key or a value that does not read as its kind fails with a
// message naming it in error.
bool ParamListsFromText(filterBase& filter, const QStringList& pairs, DataUtils& data, QStringList& names,
                        QVariantList& values, QString* error);

// The texture a run of Classic, Pattern, Texture or Partout takes when it is
// given none (a batch of the empty first preset, imgprobe at the defaults):
// the first picture of the effect's group of the texture library ("1-Classic",
// "2-Pattern", "3-Surface"; the fullest of same-named groups), as the image
// parameter named key ("Url" text "zipframe://" and its entry). Other effects
// need none: true with an empty key. False with "Error find image of preset"
// or "Error load image of preset" in error.
bool DefaultLibraryTexture(Zorpa::ZipModelTree& library, int type, QString& key, QImage& image, QString* error);
