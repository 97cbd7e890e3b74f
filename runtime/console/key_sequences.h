// The escape sequences terminals send for keys, decoded into console keys.
//
// Covered: the CSI forms of xterm, tmux/screen, PuTTY and the Linux console
// (ESC [ n ~, ESC [ H/F, arrows, ESC [ 1;m X with a modifier), the SS3 forms
// (ESC O H/F, ESC O P..S, the application keypad), the Linux console's F1-F5
// (ESC [ [ A..E), rxvt's (ESC [ 11~.., ESC [ n ^ and ESC [ n $, ESC O a..d),
// and Alt+letter sent as ESC before the letter. A modifier gives the Ctrl or
// Shift variant where the keyboard has one, else the plain key. A sequence
// that is well formed but means no key of the system is discarded whole; a
// lone ESC is the Esc key.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/keys.h"

namespace con {

struct DecodedSequence {
  enum class Kind {
    key,      // `key`, made of the first `length` bytes
    discard,  // the first `length` bytes are no key: dropped
    more,     // a sequence has begun: wait for its next byte
  };
  Kind kind = Kind::more;
  Key key = key::kNone;
  std::size_t length = 0;
};

// Decodes the sequence at the start of `bytes`, which begins with ESC (27).
// `more_may_come` is false once the wait for a further byte ran out: the
// bytes then stand on their own (ESC alone is Esc). Bytes past `length`
// belong to what follows. Characters outside ASCII are passed as any byte
// of 128 or more; they end a sequence.
DecodedSequence decode_key_sequence(std::string_view bytes, bool more_may_come);

}  // namespace con
