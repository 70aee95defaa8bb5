// Style sheets of the SVG reader: the tokenizer and sheet parser (selector
// lists, comments, "!important", values with commas and parentheses), style
// attributes, and selector matching and specificity over a small element
// tree.
#include "fileformat/svg/SvgFileStruct.h"
#include "fileformat/svg/SvgValues.h"

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

// Takes style sheet text through the tokenizer and parser into rules, style attributes into
// declarations, and selectors against a hand-built element tree. Sheet and Value serve the parsing
// tests: one turns text into rules, the other looks up a declaration in a rule. The matching tests
// bypass the parser and hand selector strings directly to the matcher, whose answers depend on the
// parent links that AddChild sets. The last test is about cost rather than the answer.
SvgStyleRules Sheet(const QByteArray& text)
{
    DataSourceMem source(text);
    CssTokenizer tokenizer(&source);
    return ParseStyleSheet(tokenizer);
}

// The first declaration of the name wins. The marker text differs from an empty value, so an
// absent property cannot pass for one that is present but empty.
QByteArray Value(const SvgStyleRule& r, const QByteArray& name)
{
    for (const SvgStyleDeclaration& d : r.declarations)
        if (d.name == name)
            return d.value;
    return "<missing>";
}

} // namespace

TEST(SvgStyleSheet, RulesDeclarationsAndComments)
{
    const SvgStyleRules rules =
        Sheet("/* header */ rect, .a > circle { fill: #f00; stroke-width: 2px } \n"
              "g .b{stroke:rgb( 10 , 20 ,30 );font-family: 'My Font', serif; /* inline */ opacity:0.5 !important}\n"
              "#x:first-child { fill: url(#grad) }  empty { }");
    // The selector list gives two rules, "g .b" and "#x:first-child" one each, and the block
    // without declarations none: four in all. The check is fatal because the iterator steps below
    // rely on that count.
    ASSERT_EQ(rules.size(), 4u);
    auto it = rules.begin();
    EXPECT_EQ(it->selector, "rect");
    EXPECT_EQ(Value(*it, "fill"), "#f00");
    EXPECT_EQ(Value(*it, "stroke-width"), "2px");
    ++it;
    EXPECT_EQ(it->selector, ".a > circle");
    // The second selector of the list carries both declarations of the shared block, not just the
    // first selector.
    EXPECT_EQ(it->declarations.size(), 2u);
    ++it;
    EXPECT_EQ(it->selector, "g .b");
    // Compared as a colour, so the uneven spaces inside rgb() do not matter here.
    EXPECT_EQ(ParseSvgColor(Value(*it, "stroke")), QColor(10, 20, 30));
    // The space after the comma is dropped, while the one inside the quotes is part of the name
    // and stays.
    EXPECT_EQ(Value(*it, "font-family"), "'My Font',serif");
    EXPECT_EQ(Value(*it, "opacity"), "0.5");
    bool important = false;
    // The flag is kept apart from the value, which is why the value above is plain "0.5".
    for (const SvgStyleDeclaration& d : it->declarations)
        important |= d.name == "opacity" && d.important;
    EXPECT_TRUE(important);
    ++it;
    EXPECT_EQ(it->selector, "#x:first-child");
    EXPECT_EQ(Value(*it, "fill"), "url(#grad)");
}

// Broken sheets end quietly, keep the rules before the damage and never
// loop.
TEST(SvgStyleSheet, DamagedSheetsEnd)
{
    for (const char* text : {"rect { fill: red", "rect { fill", "{}{}{}", "}}}}", ";;;:::", "/* open comment",
                             "rect { fill: red } $$$ circle { fill: blue }", "@media screen { rect { fill: red } }",
                             "a{b:c}/", "\x01\x02{\x03:\x04}"}) {
        SCOPED_TRACE(text);
        const SvgStyleRules rules = Sheet(text);
        // Two is the most that the sheet with "$$$" could give. For "{}{}{}" the bound also means
        // that three blocks without selector or content do not become three rules.
        EXPECT_LE(rules.size(), 2u);
    }
    const SvgStyleRules kept = Sheet("rect { fill: red } $$$ circle { fill: blue }");
    // Whether the circle rule survives the stray characters is left open; only the rule before
    // them is required.
    ASSERT_GE(kept.size(), 1u);
    EXPECT_EQ(kept.front().selector, "rect");
}

TEST(SvgStyleSheet, StyleAttribute)
{
    std::vector<SvgStyleDeclaration> out;
    ParseStyleAttribute(out, " fill : /* the colour */ blue ;stroke:none;; nonsense; opacity: .3 ! important ;/* end");
    // Three of the pieces count: the empty one between the semicolons, the word without a colon
    // and the unclosed comment add nothing. "! important" with a space inside still sets the flag
    // and leaves ".3" as the value.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, "fill");
    EXPECT_EQ(out[0].value, "blue");
    EXPECT_EQ(out[1].name, "stroke");
    EXPECT_EQ(out[1].value, "none");
    EXPECT_EQ(out[2].name, "opacity");
    EXPECT_EQ(out[2].value, ".3");
    EXPECT_TRUE(out[2].important);
}

// svg > g.a#g1 > (rect.b, g > circle.b[data-k=v])
TEST(SvgStyleSheet, SelectorMatchingAndSpecificity)
{
    // Attaches the new node to its parent, if one is given. The shared pointers held in the locals
    // below keep the nodes alive for the raw pointers in the table.
    auto make = [](const char* name, SvgNodeData* parent) {
        auto n = std::make_shared<SvgNodeData>(name);
        if (parent)
            parent->AddChild(n);
        return n;
    };
    const SvgNodePtr svg = make("svg", nullptr);
    const SvgNodePtr g = make("g", svg.get());
    g->SetId("g1");
    g->SetClasses("a other");
    const SvgNodePtr rect = make("rect", g.get());
    rect->SetClasses("b");
    const SvgNodePtr inner = make("g", g.get());
    const SvgNodePtr circle = make("circle", inner.get());
    circle->SetClasses("b");
    circle->attributes.insert("data-k", QByteArray("v"));
    ASSERT_EQ(circle->parent, inner.get());

    // Pairs of rows differ by one step. ".a circle" reaches g1 through the inner g, but ".a >
    // circle" fails because the direct parent has no class. "g:first-child" fails for the inner g
    // since rect was added before it.
    struct Row
    {
        const SvgNodeData* node;
        const char* selector;
        bool matches;
    } rows[] = {
        {rect.get(), "rect", true},
        {rect.get(), "*", true},
        {rect.get(), ".b", true},
        {rect.get(), "rect.b", true},
        {rect.get(), "circle", false},
        {rect.get(), "g rect", true},
        {rect.get(), "svg rect", true},
        {rect.get(), "svg > rect", false},
        {rect.get(), "g > rect", true},
        {rect.get(), "#g1 > .b", true},
        {rect.get(), ".a .b", true},
        {rect.get(), ".other.a rect", true},
        {rect.get(), ".missing rect", false},
        {rect.get(), "rect:first-child", true},
        {circle.get(), ".a circle", true},
        {circle.get(), ".a > circle", false},
        {circle.get(), "#g1 g > circle.b", true},
        {circle.get(), "[data-k]", true},
        {circle.get(), "circle[data-k=v]", true},
        {circle.get(), "circle[data-k=\"v\"]", true},
        {circle.get(), "circle[data-k=w]", false},
        {circle.get(), "rect circle", false},
        {inner.get(), "g:first-child", false},
        {g.get(), "svg > g#g1.a", true},
        {g.get(), "g g", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SvgSelectorMatches(r.node, r.selector), r.matches) << r.selector;

    EXPECT_EQ(SvgSelectorSpecificity("rect"), 1u);
    EXPECT_EQ(SvgSelectorSpecificity(".b"), 10u);
    EXPECT_EQ(SvgSelectorSpecificity("#g1"), 100u);
    // One "#g1" gives 100, the class and the attribute 10 each, and the names g and circle 1 each:
    // 122. Combinators add nothing.
    EXPECT_EQ(SvgSelectorSpecificity("#g1 g > circle.b[data-k]"), 122u);
    EXPECT_EQ(SvgSelectorSpecificity("*"), 0u);
    // The style attribute outranks every sheet selector.
    EXPECT_GT(SvgSelectorSpecificity(""), SvgSelectorSpecificity("#a#b .c.d.e.f.g"));
}

// A long descendant selector over a deep element chain that fails only at
// its leftmost part must not take exponential time.
TEST(SvgStyleSheet, DescendantMatchingIsBounded)
{
    std::vector<SvgNodePtr> chain;
    chain.push_back(std::make_shared<SvgNodeData>("svg"));
    for (int i = 0; i < 500; ++i) {
        auto n = std::make_shared<SvgNodeData>("g");
        chain.back()->AddChild(n);
        chain.push_back(n);
    }
    // The last " g" fits the deepest node, and the other 29 can be spread over its ancestors in a
    // vast number of ways. No element is called "missing", so a matcher that retried each spread
    // would go through them all.
    QByteArray selector = "missing";
    for (int i = 0; i < 30; ++i)
        selector += " g";
    EXPECT_FALSE(SvgSelectorMatches(chain.back().get(), selector));
}
