// Style sheets and style attributes: the tokenizer, the sheet parser, the
// selectors (matching and specificity) and the application of the rules in
// force to one element.
//
// Selectors follow CSS: compound selectors of a type (or "*"), classes,
// an id, attribute tests ([name], [name=value]) and ":first-child", joined
// by descendant (white space) and child (">") combinators; a selector list
// ("a, b") gives one rule per selector. Specificity counts ids 100,
// classes, attribute tests and pseudo-classes 10 and types 1; the element's
// own style attribute counts 1000, and "!important" declarations outrank
// all others.
#include "fileformat/svg/SvgFileStruct.h"

#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgValues.h"

#include <algorithm>
#include <map>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

// --- tokenizer -------------------------------------------------------------------

bool CssTokenizer::IsWordByte(unsigned char c) const
{
    // Bytes from 0x80 up count as letters, so a UTF-8 name is not cut in the middle of a
    // character.
    if (IsLetter(c) || IsDigit(c) || c >= 0x80)
        return true;
    switch (mode) {
    // strchr also finds the terminating zero of its string, so without the test for 0 a zero byte
    // would pass as part of a word. White space is left out here: "g rect" comes as two words, the
    // second with SpaceBefore set.
    case kSelector: return std::strchr(":_@-.*#>[]=\"'+~", c) != nullptr && c != 0;
    case kProperty: return c == '-' || c == '_';
    // White space belongs to a value word, so "1px solid red" comes as one token; a comma, a
    // semicolon or a brace ends it.
    default: return (std::strchr(":_-./'()\"#%!+*&?=@\\", c) != nullptr && c != 0) || IsSpace(c);
    }
}

// After a '/' that starts "/*": the comment is consumed. False (the '/'
// handed back) when no comment starts there.
bool CssTokenizer::SkipComment()
{
    char c = 0;
    if (!m_source->GetChar(c))
        return false;
    if (c != '*') {
        m_source->UngetChar(c);
        return false;
    }
    char prev = 0;
    while (m_source->GetChar(c)) {
        if (prev == '*' && c == '/')
            return true;
        prev = c;
    }
    // A comment left open runs to the end of the input and still counts as one.
    return true;
}

// Reads one token under the current mode, which the caller may change between calls. Nothing past
// the token stays consumed, so a new mode holds from the very next character.
int CssTokenizer::Next()
{
    m_token.clear();
    m_kind = kEnd;
    m_spaceBefore = false;
    char c = 0;
    for (;;) {
        if (!m_source->GetChar(c))
            return kEnd;
        if (IsSpace(uchar(c))) {
            m_spaceBefore = true;
            continue;
        }
        if (c == '/' && SkipComment()) {
            m_spaceBefore = true;
            continue;
        }
        break;
    }
    switch (c) {
    case ',': return m_kind = kComma;
    case ':':
        // In a selector the colon is part of the word, as in "rect:first-child"; in the other
        // modes it is a token of its own.
        if (mode != kSelector)
            return m_kind = kColon;
        break;
    case ';': return m_kind = kSemicolon;
    case '{': return m_kind = kOpen;
    case '}': return m_kind = kClose;
    default: break;
    }
    // The loop below tests this character like the rest. After a '/' that starts no comment, the
    // character behind it has been handed back already, so the source must return the two in
    // reverse order of their handing back.
    m_source->UngetChar(c);
    while (m_source->GetChar(c)) {
        if (c == '/' && mode == kValue) {
            // A comment inside a value ends the word there.
            if (SkipComment())
                break;
            m_source->GetChar(c);
        }
        if (!IsWordByte(uchar(c))) {
            m_source->UngetChar(c);
            break;
        }
        m_token.append(c);
    }
    // The word is empty when its first character is not allowed in the mode. That reports kEnd, at
    // which ParseStyleSheet stops with the rules it has so far.
    return m_token.isEmpty() ? kEnd : (m_kind = kWord);
}

namespace {

// The value of a declaration with its "!important" mark taken off.
SvgStyleDeclaration MakeDeclaration(const QByteArray& name, QByteArray value)
{
    SvgStyleDeclaration d;
    d.name = name;
    value = value.simplified();
    // Searching for the last '!' and trimming what follows accepts a space after the mark: "red !
    // important" gives the value "red" with important set. Any other text after the '!' stays in
    // the value.
    const int bang = value.lastIndexOf('!');
    if (bang >= 0 && value.mid(bang + 1).trimmed() == "important") {
        d.important = true;
        value = value.left(bang).trimmed();
    }
    d.value = value;
    return d;
}

} // namespace

// The tokenizer's mode doubles as the parser's state: '{' leads from selector to property, ':' to
// value, ';' back to property and '}' back to selector. "a, .b { fill: red }" gives two rules,
// each with its own copy of the declarations. Rules come out in sheet order, which ApplyStyleRules
// needs to settle ties.
SvgStyleRules ParseStyleSheet(CssTokenizer& t)
{
    SvgStyleRules rules;
    std::vector<QByteArray> selectors;
    QByteArray current, name, value;
    std::vector<SvgStyleDeclaration> declarations;
    t.mode = CssTokenizer::kSelector;
    auto endSelector = [&] {
        if (!current.isEmpty())
            selectors.push_back(current);
        current.clear();
    };
    auto endDeclaration = [&] {
        if (!name.isEmpty() && !value.isEmpty())
            declarations.push_back(MakeDeclaration(name, value));
        name.clear();
        value.clear();
    };
    for (;;) {
        const int kind = t.Next();
        if (kind == CssTokenizer::kEnd)
            break;
        switch (kind) {
        case CssTokenizer::kWord:
            if (t.mode == CssTokenizer::kSelector) {
                // Puts back the white space the tokenizer dropped, since it is the descendant
                // combinator: "g .a" must not become "g.a", which tests a single element.
                if (!current.isEmpty() && t.SpaceBefore())
                    current.append(' ');
                current.append(t.Token());
            } else if (t.mode == CssTokenizer::kProperty) {
                name = t.Token();
            } else {
                // "Arial, serif" arrives as two words and is stored as "Arial,serif".
                if (!value.isEmpty())
                    value.append(',');
                value.append(t.Token().simplified());
            }
            break;
        case CssTokenizer::kComma:
            // Value words are joined by ',' as they come.
            if (t.mode == CssTokenizer::kSelector)
                endSelector();
            break;
        case CssTokenizer::kOpen:
            if (t.mode == CssTokenizer::kSelector) {
                endSelector();
                t.mode = CssTokenizer::kProperty;
            }
            break;
        case CssTokenizer::kColon:
            if (t.mode == CssTokenizer::kProperty)
                t.mode = CssTokenizer::kValue;
            break;
        case CssTokenizer::kSemicolon:
            if (t.mode != CssTokenizer::kSelector) {
                endDeclaration();
                t.mode = CssTokenizer::kProperty;
            }
            break;
        case CssTokenizer::kClose:
            if (t.mode != CssTokenizer::kSelector) {
                // The last declaration of a block may lack its ';'.
                endDeclaration();
                // A block without declarations gives no rule, but its selectors are still cleared
                // below so that they don't leak into the next one.
                if (!declarations.empty())
                    for (const QByteArray& s : selectors)
                        rules.push_back({s, declarations});
                selectors.clear();
                declarations.clear();
                t.mode = CssTokenizer::kSelector;
            }
            break;
        default: break;
        }
    }
    // Rules are added at their '}', so a block still open at the end of the sheet is dropped.
    return rules;
}

// Appends to what out already holds, in the order written.
void ParseStyleAttribute(std::vector<SvgStyleDeclaration>& out, const QByteArray& raw)
{
    // Comments go first ("fill: /* note */ red"); an open one runs to the end.
    QByteArray text;
    text.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == '/' && i + 1 < raw.size() && raw[i + 1] == '*') {
            const int end = raw.indexOf("*/", i + 2);
            if (end < 0)
                break;
            // The space keeps the words on both sides of the comment apart.
            text.append(' ');
            // Now at the closing '/', which the loop's ++i steps over.
            i = end + 1;
            continue;
        }
        text.append(raw[i]);
    }
    for (const QByteArray& piece : text.split(';')) {
        // Splits at the first colon; later ones stay in the value.
        const int colon = piece.indexOf(':');
        if (colon < 0)
            continue; // no declaration
        const QByteArray name = piece.left(colon).trimmed();
        const QByteArray value = piece.mid(colon + 1);
        if (name.isEmpty())
            continue;
        out.push_back(MakeDeclaration(name, value));
    }
}

// --- selectors -----------------------------------------------------------------------

namespace {

struct Compound
{
    QByteArray type; // empty or "*": any
    QByteArray id;
    std::vector<QByteArray> classes;
    std::vector<std::pair<QByteArray, QByteArray>> attributes; // name, value (empty: presence)
    std::vector<QByteArray> pseudos;
    bool childOf = false; // joined to the compound before it by ">"
    // False once a part can't be read; MatchesCompound then refuses every node, so a selector that
    // isn't understood applies nowhere instead of too widely.
    bool valid = true;
};

bool IsIdentByte(char c) { return IsLetter(uchar(c)) || IsDigit(uchar(c)) || c == '-' || c == '_' || uchar(c) >= 0x80; }

// Reads one compound without white space. "rect.a#b[x=1]:first-child" gives type "rect", class
// "a", id "b", attribute ("x", "1") and pseudo-class "first-child".
Compound ParseCompound(const QByteArray& text)
{
    Compound c;
    int i = 0;
    const int n = text.size();
    auto ident = [&] {
        const int s = i;
        while (i < n && IsIdentByte(text[i]))
            ++i;
        return text.mid(s, i - s);
    };
    if (i < n && text[i] == '*') {
        c.type = "*";
        ++i;
    } else {
        c.type = ident();
    }
    while (i < n) {
        const char k = text[i++];
        if (k == '.') {
            const QByteArray v = ident();
            c.valid = c.valid && !v.isEmpty();
            c.classes.push_back(v);
        } else if (k == '#') {
            const QByteArray v = ident();
            // A second id makes the compound invalid, as does a '#' with no name after it.
            c.valid = c.valid && !v.isEmpty() && c.id.isEmpty();
            c.id = v;
        } else if (k == ':') {
            const QByteArray v = ident();
            // Any name is taken here and judged in MatchesCompound. "::before" gives an empty name
            // and "before", neither of which matches.
            c.pseudos.push_back(v);
        } else if (k == '[') {
            const int close = text.indexOf(']', i);
            if (close < 0) {
                c.valid = false;
                break;
            }
            const QByteArray inner = text.mid(i, close - i);
            const int eq = inner.indexOf('=');
            // Without '=' the value stays empty, which means a test for presence; [x=""] ends up
            // as the same test.
            QByteArray value = eq < 0 ? QByteArray() : inner.mid(eq + 1).trimmed();
            // The size test keeps a lone quote from being taken for both ends of a pair.
            if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
                value = value.mid(1, value.size() - 2);
            // Only '=' is split off. In "[class~=a]" the name becomes "class~", so the test finds
            // no such attribute and fails.
            c.attributes.emplace_back((eq < 0 ? inner : inner.left(eq)).trimmed(), value);
            i = close + 1;
        } else {
            // This takes in '+', '~' and '@': sibling combinators and at-rules give an invalid
            // compound, and a selector holding one matches nothing.
            c.valid = false;
            break;
        }
    }
    return c;
}

// The compounds of a selector, leftmost first.
std::vector<Compound> ParseSelector(const QByteArray& selector)
{
    std::vector<Compound> out;
    QByteArray text = selector;
    // Makes "g>rect" split into the same three parts as "g > rect".
    text.replace('>', " > ");
    bool child = false;
    for (const QByteArray& part : text.simplified().split(' ')) {
        if (part.isEmpty())
            continue;
        if (part == ">") {
            child = true;
            continue;
        }
        out.push_back(ParseCompound(part));
        // A leading '>' has no compound before it and is ignored.
        out.back().childOf = child && out.size() > 1;
        child = false;
    }
    return out;
}

// Every test the compound holds must pass; names, ids and values are compared with case.
bool MatchesCompound(const SvgNodeData* node, const Compound& c)
{
    if (!node || !c.valid)
        return false;
    if (!c.type.isEmpty() && c.type != "*" && c.type != node->name)
        return false;
    if (!c.id.isEmpty() && c.id != node->id)
        return false;
    for (const QByteArray& cls : c.classes)
        if (!node->classes.contains(cls))
            return false;
    for (const auto& a : c.attributes) {
        // The presentation values are consulted only for a name the attributes lack.
        const QVariant v =
            node->attributes.contains(a.first) ? node->attributes.value(a.first) : node->presentation.value(a.first);
        const bool present = node->attributes.contains(a.first) || node->presentation.contains(a.first);
        if (!present || (!a.second.isEmpty() && v.toByteArray() != a.second))
            return false;
    }
    for (const QByteArray& p : c.pseudos) {
        if (p != "first-child")
            return false;
        const SvgNodeData* parent = node->parent;
        if (!parent)
            return false;
        // Children without a name are character data and don't count, so the first named child
        // must be the node itself. The parent test above means the root is not a first child.
        for (const SvgNodePtr& sibling : parent->children)
            if (sibling && !sibling->name.isEmpty()) {
                if (sibling.get() != node)
                    return false;
                break;
            }
    }
    return true;
}

// Whether parts[0..index] match with parts[index] on the node. Each (node,
// index) pair is decided once: without the memo a descendant selector that
// fails at its left end over a deep tree tries every choice of ancestors.
using MatchMemo = std::map<std::pair<const SvgNodeData*, int>, bool>;

// Works from right to left: for "g rect", index 1 is tried on the element itself and index 0 on
// its ancestors. The index falls by one with each call, so the recursion is no deeper than the
// selector is long. The memo holds for one selector on an unchanged tree.
bool MatchFrom(const SvgNodeData* node, const std::vector<Compound>& parts, int index, MatchMemo& memo)
{
    if (!node)
        return false;
    const auto key = std::make_pair(node, index);
    const auto known = memo.find(key);
    if (known != memo.end())
        return known->second;
    bool result = false;
    if (MatchesCompound(node, parts[size_t(index)])) {
        if (index == 0) {
            result = true;
        } else if (parts[size_t(index)].childOf) {
            // With ">" the parent alone may match the compound to the left.
            result = MatchFrom(node->parent, parts, index - 1, memo);
        } else {
            // Any ancestor will do, and one that fails further left doesn't end the search.
            for (const SvgNodeData* a = node->parent; a && !result; a = a->parent)
                result = MatchFrom(a, parts, index - 1, memo);
        }
    }
    memo.emplace(key, result);
    return result;
}

} // namespace

// An empty selector matches any node; ApplyStyleRules uses one for the style attribute's rule.
// Sheet rules can't have one, as ParseStyleSheet drops empty selectors.
bool SvgSelectorMatches(const SvgNodeData* node, const QByteArray& selector)
{
    if (selector.isEmpty())
        return true;
    const std::vector<Compound> parts = ParseSelector(selector);
    // The limit of 32 compounds also bounds the recursion of MatchFrom.
    if (parts.empty() || parts.size() > 32)
        return false;
    MatchMemo memo;
    return MatchFrom(node, parts, int(parts.size()) - 1, memo);
}

// "g > rect.a#b" gives 1 for g and 1 + 10 + 100 for the rest, 112 in all.
uint32_t SvgSelectorSpecificity(const QByteArray& selector)
{
    if (selector.isEmpty())
        return 1000;
    uint32_t total = 0;
    for (const Compound& c : ParseSelector(selector)) {
        total += c.id.isEmpty() ? 0 : 100;
        total += uint32_t(10 * (c.classes.size() + c.attributes.size() + c.pseudos.size()));
        total += (c.type.isEmpty() || c.type == "*") ? 0 : 1;
    }
    // Keeps sheet selectors below the 1000 of the style attribute: ten ids would otherwise draw
    // level with it.
    return std::min<uint32_t>(total, 999);
}

// --- applying -----------------------------------------------------------------------

void SvgFileStruct::ReadStyleElement(SvgStyleRules& rules, const XmlPtr& style)
{
    if (!style)
        return;
    // Only sheets of the CSS type (or of no stated type) apply.
    if (style->HasAttribute("type")) {
        const QByteArray type = ValueBytes(style->GetAttribute("type")).trimmed();
        if (!type.isEmpty() && type != "text/css")
            return;
    }
    XmlPtr text;
    // The text of a CDATA section is the first child of the "CDATA" node; failing that, the first
    // unnamed child, plain character data, is taken.
    if (const XmlPtr cdata = style->FindChild("CDATA"))
        text = cdata->GetChild(0);
    if (!text) {
        for (int i = 0; i < style->GetChildCount(); ++i) {
            const XmlPtr c = style->GetChild(uint32_t(i));
            if (c && c->GetName().isEmpty()) {
                text = c;
                break;
            }
        }
    }
    if (text && text->GetName().isEmpty())
        ReadStyleSheet(rules, text->GetValue());
}

// Rules are applied from weakest to strongest, each insert replacing the value before it. The
// node's name, id, classes, attributes, presentation values and parent must be set beforehand, as
// matching reads them; the style maps written here don't affect it.
void SvgFileStruct::ApplyStyleRules(SvgNodeData& node, const SvgStyleRules& rules,
                                    const std::vector<SvgStyleDeclaration>& inlineDeclarations)
{
    std::vector<const SvgStyleRule*> sorted;
    sorted.reserve(rules.size() + 1);
    for (const SvgStyleRule& r : rules)
        sorted.push_back(&r);
    // Its selector stays empty, which gives it specificity 1000 and a match on every node. It must
    // outlive the ranked list, which holds pointers to it and into rules.
    SvgStyleRule inlineRule;
    if (!inlineDeclarations.empty()) {
        inlineRule.declarations = inlineDeclarations;
        sorted.push_back(&inlineRule);
    }
    std::vector<std::pair<uint32_t, const SvgStyleRule*>> ranked;
    ranked.reserve(sorted.size());
    for (const SvgStyleRule* r : sorted)
        ranked.emplace_back(SvgSelectorSpecificity(r->selector), r);
    // The sort must be stable: of two rules with equal specificity the later in the sheet has to
    // be applied last to win.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Pass 0 applies the normal declarations, pass 1 the important ones over them. With "rect {
    // fill: red !important }" and a style attribute of "fill: blue", pass 0 stores blue and pass 1
    // replaces it with red, though the rule's specificity is 1 against 1000.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& entry : ranked) {
            const SvgStyleRule& rule = *entry.second;
            if (!SvgSelectorMatches(&node, rule.selector))
                continue;
            for (const SvgStyleDeclaration& d : rule.declarations) {
                if (d.important != (pass == 1))
                    continue;
                if (IsSvgProperty(d.name)) {
                    QVariant v;
                    if (IsSvgColorAttribute(d.name))
                        v = ParsePaintValue(d.value);
                    else if (IsSvgLengthAttribute(d.name))
                        v = ParseSvgLengthList(d.value);
                    else
                        v = d.value;
                    node.styleProperties.insert(d.name, v);
                } else if (d.name == "offset") {
                    const SVG::Length l = ParseStopOffset(d.value);
                    // An offset whose parsed unit is 0 is stored as an invalid variant, which
                    // still replaces the value of a weaker rule.
                    node.styleAttributes.insert(d.name, l.unit ? SVG::ToVariant(l) : QVariant());
                } else if (IsSvgLengthAttribute(d.name)) {
                    node.styleAttributes.insert(d.name, ParseSvgLengthList(d.value));
                } else {
                    node.styleAttributes.insert(d.name, d.value);
                }
                // Each name is listed once, however many important declarations set it and
                // whichever map its value went to.
                if (pass == 1 && !node.importantProperties.contains(d.name))
                    node.importantProperties.append(d.name);
            }
        }
    }
}

} // namespace Zorpa::Document::FileFormat
