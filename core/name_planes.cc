#include "core/name_planes.h"

namespace numerology::internal {

expression_plane plane_of_letter(char letter) {
  using enum expression_plane;
  // a to z: physical E, W, D, M; mental A, H, J, N, P, G, L; emotional I, O,
  // R, Z, B, S, T, X; intuitive K, F, Q, U, Y, C, V.
  constexpr std::array<expression_plane, 26> planes = {
      mental,    emotional, intuitive, physical,  physical,  intuitive,
      mental,    mental,    emotional, mental,    intuitive, mental,
      physical,  mental,    emotional, mental,    intuitive, emotional,
      emotional, emotional, intuitive, intuitive, physical,  emotional,
      intuitive, emotional};
  return planes[letter - 'a'];
}

}  // namespace numerology::internal
