/*
 * Fetches a seat's user through the client's game module, and paints a seat picture from four
 * rectangles blended straight into the sprite's pixels. Neither function keeps state between
 * calls.
 */
#include "hosts/hall/kerrow25/seat_view.h"

#include <algorithm>

#include "engines/vantor/v_sprite.h"
#include "hosts/hall/kerrow25/game_server_client.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "platform/gfx/blend.h"

namespace kerrow25 {

std::optional<GameUserData> SeatUser(const Sendra2::GameServerClient* client, int seat) {
  if (!client || !client->m_pGameModule || !client->m_pGameModule->GetUsers()) return std::nullopt;
  return client->m_pGameModule->GetUsers()->Get(seat);
}

void DrawSeatPicture(VSprite* target, int seat, const RECT& rect, uint8_t alpha) {
  if (!target) return;
  auto& px = target->Pixels();
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  // Two pixels or fewer leave nothing inside the one-pixel border.
  if (w <= 2 || h <= 2) return;
  const platform::gfx::Argb body = seat == 1 ? 0x8A3A2Au : 0x2A4A7Au;
  // In a 100 by 100 rect head is 20: the head is 40 wide around cx and runs from 20 to 60 down,
  // and the shoulders start at 50, overlapping it.
  const int cx = rect.left + w / 2, head = w / 5;
  auto fill = [&](int l, int t, int r, int b, platform::gfx::Argb rgb) {
    const platform::gfx::Argb c = (static_cast<platform::gfx::Argb>(alpha) << 24) | rgb;
    // Clipped to the sprite, so rect may hang over its edges.
    for (int y = std::max(t, 0); y < std::min(b, px.Height()); ++y) {
      for (int x = std::max(l, 0); x < std::min(r, px.Width()); ++x) {
        px.Set(x, y, platform::gfx::AlphaBlend(c, px.At(x, y)));
      }
    }
  };
  fill(rect.left, rect.top, rect.right, rect.bottom, 0x2B2B2Bu);
  fill(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1, 0x4A4A4Au);
  fill(cx - head, rect.top + h / 5, cx + head, rect.top + h / 5 + 2 * head, body);
  fill(rect.left + w / 6, rect.top + h / 2, rect.right - w / 6, rect.bottom - 2, body);
}

}  // namespace kerrow25
