#pragma once
// Cutting text out of other programs' files: a text with its begin and end, or the content of an
// XML element. Files are read whole as bytes and replaced atomically; a preview reads and counts
// but never writes.

#include "cleaners/Steps.h"

namespace kw {

struct Session;

/// The text cut of a `TextCutStep`; adds the bytes taken out to `removed` and returns how many
/// occurrences or stretches went. A file that cannot be written counts nothing.
double CutText(Session& session, const TextCutStep& step, double& removed);

/// Empties the element of an `XmlStep`: its tags stay, with the line break after the opening tag
/// and the tabs that indent the closing one. Adds the bytes taken out to `removed`; returns the
/// count of `step.count`.
double EmptyXmlElement(Session& session, const XmlStep& step, double& removed);

}  // namespace kw
