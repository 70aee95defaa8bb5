// The editor's data holder as the effects see it: the source and result
// images, the result plane of the running effect, the last run's parameter
// lists, the texture library and frame pack models, the single-entry caches
// of the last texture and the last frame, the pen mask, and the resolution
// helpers. One instance per editor window, living on the GUI thread; runs
// read it on the calculation thread while the window starts no other work on
// it (the run path guarantees this, there is no lock).
//
// Image references are "scheme://name": "osfile" a file path, "zipframe" an
// entry of the texture library archive, "zippack0" a frame (name ".data"
// colour image and name ".mask" mask) of the current frame pack. A text
// without "://" is a plain file path.
#pragma once

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/zip/ZipModelTree.h"
#include "print/SignParams.h"
#include "print/sign/PostSign.h"

#include <QImage>
#include <functional>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

namespace Zorpa::Document::FileFormat {
class FileFormatManager;
}

class DataUtils : public QObject
{
    Q_OBJECT
public:
    using MetaDataPtr = Zorpa::Document::MetaData::ptr_t;

    explicit DataUtils(QObject* parent = nullptr);
    ~DataUtils() override;

    // The texture named by url (the cached one when url equals the last);
    // the image carries url as its "Url" text; null when loading fails.
    // preview asks for a small image (at most 256 pixels a side).
    const QImage& LoadTexture(const QString& url, bool preview);
    // When set, files named by a plain path ("osfile") are read only where it
    // allows: the plug-in engine limits what a host's parameters may read.
    std::function<bool(const QString& path)> fileAllowed;
    // The window's report of a picture that does not open (the path, the
    // format manager's last failure and that manager); the effects that load
    // pictures of the user's themselves (the framing effect's photographs)
    // report through it.
    std::function<void(const QString& path, const Zorpa::Document::FileFormat::FormatFailure& error,
                       Zorpa::Document::FileFormat::FileFormatManager& manager)>
        loadFailed;
    // Whether path lies in the places pictures of the libraries come from:
    // the installed data, the texture, preset and frame-pack folders and the
    // folder of data's texture library (links resolved).
    static bool InLibraryPlaces(const QString& path, const DataUtils& data);
    // The frame named by url, with a pack frame's mask as its alpha channel
    // (a mask of another size than the colour image is not joined: the frame
    // then has no alpha); an empty plane when it cannot be loaded.
    const Zorpa::DataStorage::PixelPlane& LoadPackFrame(const QString& url);
    // Dots per inch stored in the metadata's "/STD" section, else (72, 72).
    static QPointF ReadResolution(const MetaDataPtr& meta);
    // Stores the resolution in inches (the metadata made private first).
    static void WriteResolution(MetaDataPtr& meta, const QPointF& resolution);
    // The texture library archive the program uses: in the installed data
    // folders, else beside the program or up to four folders above it (also
    // in an "app" folder there: the build tree's tools and tests); "" when
    // there is none.
    static QString FindTextureLibrary();
    // Opens FindTextureLibrary() into textureLibrary; false when there is
    // none or it does not open.
    bool OpenTextureLibrary();
    void SetMode(int mode, bool notify);

    Zorpa::DataStorage::DataPyramid sourcePyramid;
    Zorpa::DataStorage::DataPyramid resultPyramid;
    int viewMode = 0;
    Zorpa::DataStorage::PixelPlane resultPlane;
    // The last successful run's result as a pyramid whose coarser levels the
    // calculation thread has already derived (resultLevelsNew set); the
    // window swaps it into resultPyramid when it shows the result. What it
    // holds then, the result shown before, is freed by the calculation
    // thread when the next run starts.
    Zorpa::DataStorage::DataPyramid resultLevels;
    bool resultLevelsNew = false;
    Zorpa::DataStorage::PixelPlane keptPlane;
    QStringList lastRunNames;
    QVariantList lastRunValues;
    Zorpa::ZipModelTree textureLibrary;
    Zorpa::ZipModelTree packModel;
    QString frameUrl;
    QString frameZip;
    Zorpa::DataStorage::PixelPlane framePlane;
    MetaDataPtr frameMetaData;
    QString textureUrl;
    QImage textureImage;
    QString holesFrameRef;
    QPointF holesFrameResolution{72.0, 72.0};
    uint8_t batchLastInFolder = 0;
    MetaDataPtr metaData_;
    QString fileName_;
    QString shortName_;
    // The signature settings of interactive runs, kept under "signOpt".
    SignParams signParams;
    // Stamps signParams on the shown result after each run (GUI thread).
    PostSign postSign;
    uint8_t resultReady_ = 0;
    uint8_t resultSaved_ = 0;
    int32_t lastRunMaskState = 0;
    // The painted pen mask: channel 12, 8-bit, 1 painted, 0 free.
    Zorpa::DataStorage::DataPyramid maskPyramid;

    // Path of the archive open in a model ("" when none): the caches' key.
    QString textureLibraryPath;
    QString packPath;

signals:
    void UndoRedoChanged();
    void modeChange(bool isBefore);
};

// A reference split at "://": (scheme, name), or ("", whole text) without one.
std::pair<QString, QString> SplitImageRef(const QString& url);
// The name part of a reference; "" for "".
QString UrlPath(const QString& url);
// The multilingual display text of the default frame pack.
QString DefaultPackDisplayName();
