#pragma once
// The module's lookup service at work on the demo plant, in the demo's own process: the
// multi-select search window over the products, used as an operator would (a value typed and
// searched, two rows marked, OK), with a screenshot of the window before it is confirmed; then
// a value shaped like an SQL injection searched for as the text it is.
#include <QString>
#include <QStringList>

namespace oracle {
class Session;
}

struct LookupShowcase {
    // What the operator's search found, as "code description" lines.
    QStringList found;
    // The codes the lookup returned.
    QStringList returned;
    // How many products the injection-shaped value matched.
    int injectionMatches = -1;
};

// Throws std::runtime_error when the window does not behave as shown or the screenshot cannot be
// written.
LookupShowcase showLookup(oracle::Session& session, const QString& screenshotPath);
