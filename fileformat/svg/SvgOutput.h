// The SVG writer's output: the element tree the layer walk builds, its
// normalised copy (inheritable attributes that equal their defaults
// dropped, values shared by a group's children moved up into the group),
// and its serialisation with the XML declaration, gradient definitions and
// embedded PNG images.
//
// Text and attribute values are escaped ('&', '<', '>', '"'), so any layer
// name, font or text makes a well-formed file; a failed write of the device
// fails the save ("Write error!").
#pragma once

#include "fileformat/svg/SvgTypes.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <vector>

class QIODevice;

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

class SvgOutputStream;
using SvgGradientRegistry = QMap<QByteArray, SVG::Gradient>;

namespace SVG {

class Node
{
public:
    explicit Node(const QByteArray& elementName) : name(elementName) {}
    virtual ~Node() = default;
    virtual bool HasContent() const { return false; }
    virtual void Write(SvgOutputStream& out, DataStorage::ProgressData* progress, int depth) const;

    void SetAttribute(const QByteArray& key, const QVariant& value) { attributes.insert(key, value); }
    // A colour (invalid: "none") or a gradient.
    void SetFill(const QVariant& value) { SetAttribute("fill", value); }
    void SetStroke(const QColor& color);

    // Transform functions appended to "transform"; identities (judged on
    // the printed numbers) are left out.
    void AddRotate(double angle);
    void AddRotateAbout(double angle, double x, double y);
    void AddScale(double sx, double sy);
    void AddSkew(double ax, double ay);
    void AddTranslate(double tx, double ty);

    // Path data appended to "d".
    void AppendPathMove(double x, double y);
    void AppendPathLine(double x, double y);
    void AppendPathCubic(double x1, double y1, double x2, double y2, double x, double y);
    void AppendPathClose();

    QByteArray name;
    QMap<QByteArray, QVariant> attributes;

protected:
    void AppendTransform(const QByteArray& text);
};
using NodePtr = std::shared_ptr<Node>;

class GroupNode : public Node
{
public:
    using Node::Node;
    bool HasContent() const override { return !children.empty(); }
    void Write(SvgOutputStream& out, DataStorage::ProgressData* progress, int depth) const override;
    // "defs" before every other child; the rest in order.
    void AddChild(const NodePtr& child);
    std::vector<NodePtr> children;
};
using GroupPtr = std::shared_ptr<GroupNode>;

class Path : public Node
{
public:
    Path() : Node("path") {}
};

class Text : public GroupNode
{
public:
    Text() : GroupNode("text") {}
};

class TextOnPath : public GroupNode
{
public:
    TextOnPath() : GroupNode("textPath") {}
};

class Tspan : public Node
{
public:
    explicit Tspan(const QString& t) : Node("tspan"), text(t) {}
    bool HasContent() const override { return !text.isEmpty(); }
    void Write(SvgOutputStream& out, DataStorage::ProgressData* progress, int depth) const override;
    QString text;
};

} // namespace SVG

// The first "defs" child of the group, made as its first child when missing.
SVG::GroupPtr FindOrCreateDefs(SVG::GroupNode& group);

class SvgTreeBuilder
{
public:
    SVG::GroupNode* BeginDocument();
    SVG::GroupNode* BeginGroup();
    SVG::GroupNode* BeginText();
    SVG::GroupNode* BeginTextPath();
    SVG::GroupNode* BeginDefs();
    SVG::Node* AddElement(const QByteArray& name);
    SVG::Node* AddPath();
    SVG::Node* AddTspan(const QString& text);
    void EndGroup();
    const SVG::GroupPtr& Root() const { return m_root; }

private:
    template <class T>
    T* Open(std::shared_ptr<T> group);
    SVG::Node* Add(const SVG::NodePtr& node);

    SVG::GroupPtr m_root;
    std::deque<SVG::GroupPtr> m_open;
};

// --- text form of values -------------------------------------------------------------

QByteArray FormatValue(const QVariant& value);
// The same with gradients as references to registered definitions.
QByteArray FormatAttributeValue(const QVariant& value, SvgGradientRegistry& gradients);
// The id of an equal registered gradient, else of the new entry ("SVG::Gradient"
// and the registry's size); empty for kinds other than linear and radial.
QByteArray RegisterGradient(SvgGradientRegistry& gradients, const SVG::Gradient& gradient);
// The inheritable attributes with their defaults.
const QMap<QByteArray, QVariant>& SvgPresentationDefaults();

// --- normalisation and output ---------------------------------------------------------

SVG::GroupPtr NormalizeSvgTree(const SvgTreeBuilder& builder, SvgGradientRegistry& gradients);
void AddGradientDefinitions(const SvgGradientRegistry& gradients, SVG::GroupNode& root);
class AtomicSaveFile;

// Where the pictures of a save go. XML readers refuse a file whose
// attribute data passes about 10 MB (libxml2's limit, in one attribute or
// in several, whatever the elements between them), so the pictures are
// embedded as PNG data while their Base64 text stays within EmbedBudget for
// the whole file; a picture whose PNG would pass what is left is written as
// a PNG file beside the SVG (the SVG's base name, "-image" and a number,
// ".png") and referred to by that plain file name. Without a folder (a save
// to a device only) such a picture fails the save, its size and the limit
// named. The side files are written as temporary files and take their names
// only with Commit, after the SVG itself was written.
//
// A side file never replaces a file that is there: its number is the first
// whose name is free, and that name is held by an empty file made for it
// (created only where nothing of that name exists, a link included) until
// Commit renames the picture over it. A save that fails removes the empty
// files it made.
struct SvgPictureFiles
{
    SvgPictureFiles();
    ~SvgPictureFiles();
    SvgPictureFiles(const SvgPictureFiles&) = delete;
    SvgPictureFiles& operator=(const SvgPictureFiles&) = delete;

    static constexpr int64_t kEmbedBudget = 8000000;

    QString folder;   // the SVG's folder; empty: every picture is embedded or refused
    QString baseName; // the SVG's base name
    int64_t embedBudget = kEmbedBudget;
    int64_t embedded = 0; // Base64 characters embedded so far
    QStringList names;    // the side files written, in order
    std::vector<std::unique_ptr<AtomicSaveFile>> files;

    // The next free side file's name, held by an empty file of ours; empty
    // (error set) when none can be made.
    QString ReserveName(QString& error);
    // Gives every side file its name; false (error set) when one fails.
    bool Commit(QString& error);

private:
    int m_nextNumber = 1;
    QStringList m_held; // paths of the empty files made, until Commit
};

// The declaration and the normalised tree; pictures as `pictures` says
// (null: all embedded).
void WriteSvgDocument(const SvgTreeBuilder& builder, QIODevice* device, DataStorage::ProgressData* progress,
                      SvgPictureFiles* pictures = nullptr);

// Writes to the device, throwing "Write error!" when it refuses bytes.
class SvgOutputStream
{
public:
    explicit SvgOutputStream(QIODevice* device) : m_device(device) {}
    void Write(const QByteArray& bytes);
    void Write(const char* text);
    // Escaped for an attribute value or for character data.
    void WriteEscaped(const QByteArray& bytes, bool attribute);
    QIODevice* Device() const { return m_device; }
    SvgGradientRegistry* gradients = nullptr;
    SvgPictureFiles* pictures = nullptr;

private:
    QIODevice* m_device;
};

} // namespace Zorpa::Document::FileFormat
