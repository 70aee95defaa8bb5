// The RAW parameters record: see RawParameters.h.
#include "fileformat/raw/RawParameters.h"

#include "fileformat/raw/CameraSensor.h"

namespace Zorpa::Document::FileFormat {

namespace {

ContainerNode::ptr_t Child(const ContainerNode::ptr_t& parent, const QByteArray& name)
{
    ContainerNode::ptr_t c = parent->GetContainer(name);
    if (c->name.isEmpty() && c->IsEmpty()) {
        c = ContainerNode::Create(name);
        parent->AddContainer(c);
    }
    return c;
}

void Add(const ContainerNode::ptr_t& c, const char* key, const QVariant& value)
{
    c->AddData(DataNode::Create(key, value));
}

void AddList(const ContainerNode::ptr_t& c, const char* key, const QVariantList& values)
{
    DataNode::ptr_t node = DataNode::Create(key);
    for (const QVariant& v : values)
        node->AddValue(v);
    c->AddData(node);
}

QVariantList MatrixValues(const Zorpa::Matrix& m)
{
    QVariantList l;
    for (int i = 0; i < m.rows; ++i)
        for (int j = 0; j < m.cols; ++j)
            l << QVariant(m(i, j));
    return l;
}

} // namespace

void WriteRawParameters(const CameraSensor& s, const ContainerNode::ptr_t& container, bool stored)
{
    const ContainerNode::ptr_t r = Child(Child(container, "TMP"), "FILTER_Raw");
    Add(r, "Type", QStringLiteral("Zorpa::Document::Filters::PostProcessing"));
    Add(r, "Orientation", int(s.Orientation));
    Add(r, "BitsPerSample", uint(s.BitsPerSample));
    Add(r, "WhiteBalance0", s.WhiteBalance[0]);
    Add(r, "WhiteBalance1", s.WhiteBalance[1]);
    Add(r, "WhiteBalance2", s.WhiteBalance[2]);
    if (s.FourColorGMCY)
        Add(r, "WhiteBalance3", s.WhiteBalance[3]);
    Add(r, "ExposureTime", s.ExposureTime);
    Add(r, "ColorTempAsShot", int(s.ColorTempAsShot));
    Add(r, "TintAsShot", int(s.TintAsShot));
    Add(r, "ISO", uint(s.ISO));
    Add(r, "FocalLength", s.FocalLength);
    Add(r, "ApertureValue", s.ApertureValue);
    Add(r, "FNumber", s.FNumber);
    Add(r, "Make", s.Make);
    Add(r, "Model", s.Model);
    Add(r, "DefaultScaleH", s.DefaultScaleH);
    Add(r, "DefaultScaleV", s.DefaultScaleV);
    Add(r, "MosaicType", int(s.MosaicType));
    if (s.MosaicType != 0) {
        Add(r, "CFAPattern", s.Pattern);
        AddList(r, "CFARepeatPatternDIM", {uint(s.PatternWidth), uint(s.PatternHeight)});
    }
    if (!s.LensInfo.empty()) {
        QVariantList l;
        for (float v : s.LensInfo)
            l << QVariant(v);
        AddList(r, "LensInfo", l);
    }
    if (s.ShutterCount != 0)
        Add(r, "ShutterCount", uint(s.ShutterCount));
    if (s.DefaultCropOrigin.size() >= 2)
        AddList(r, "DefaultCropOrigin", {uint(s.DefaultCropOrigin[0]), uint(s.DefaultCropOrigin[1])});
    if (s.DefaultCropSize.size() >= 2)
        AddList(r, "DefaultCropSize", {uint(s.DefaultCropSize[0]), uint(s.DefaultCropSize[1])});
    if (stored) {
        QVariantList tone;
        for (uint32_t i = 0; i < 4096 && i < s.ToneTable.values.size(); ++i)
            tone << QVariant(s.ToneTable.values[i]);
        AddList(r, "ToneCurve", tone);
        if (s.ColorMatrix1.rows && s.ColorMatrix1.cols)
            AddList(r, "ColorMatrix1", MatrixValues(s.ColorMatrix1));
        if (s.ColorMatrix2.rows && s.ColorMatrix2.cols)
            AddList(r, "ColorMatrix2", MatrixValues(s.ColorMatrix2));
        Add(r, "Temperature1", s.Temperature1);
        Add(r, "Temperature2", s.Temperature2);
        Add(r, "ColorTempAuto", int(s.ColorTempAuto));
        Add(r, "TintAuto", int(s.TintAuto));
    }
    if (s.CameraToPCS.rows && s.CameraToPCS.cols) {
        AddList(r, "CameraToPCS_Size", {s.CameraToPCS.rows, s.CameraToPCS.cols});
        AddList(r, "CameraToPCS", MatrixValues(s.CameraToPCS));
    }
}

} // namespace Zorpa::Document::FileFormat
