#pragma once

#include "zenfind/xml/xml_doc.h"

// How deep categories may nest. The parser reads elements nested at most 257 deep (libxml2's
// limit of 256 open elements above the one it reads, kept so a hostile file cannot exhaust the
// stack), and a plan that was written deeper cannot be opened again. A category at level L (a
// top-level category is level 1) is element L + 1 under ROOT; its tasks are L + 2 and their
// DESCRIPTION text L + 3, so 254 levels is the most that opens again. The limit leaves a few levels
// of room below that for what a task may carry later.
namespace CategoryDepth {

constexpr int kMaxLevels = 250;

// 0 for ROOT, 1 for a top-level category, and so on.
int LevelOf(XmlNode node);
// How many levels of categories lie in `node` (not counting node itself): 0 with no subcategory.
int LevelsBelow(XmlNode node);
// Throws ZenError (ZenCode::InvalidArg) unless `levels` more levels of categories fit under
// `parent`; called before anything is changed.
void RequireRoom(XmlNode parent, int levels);

} // namespace CategoryDepth
