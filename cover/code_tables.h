// The window of the autonomous-community codes and the relationship codes,
// shown beside the fields that take them.
//
// Invariant: the communities are those of calc/law/communities.h, the only
// list of valid codes.
#pragma once

#include "ui/session.h"

namespace cover {

// Whether `code` is the code of a community of the list.
bool valid_community(double code);

// The table of communities in a window on rows 2-24 from `column` to
// column + 28; it stays open until the caller closes it.
bool F_COMUNI(ui::Session& s, int column);
// The table of relationship codes (kind 1 children, 2 other relatives) in a
// window on rows 7-22, columns 54-78; it stays open.
bool F_FAMILIAR(ui::Session& s, int kind);

}  // namespace cover
