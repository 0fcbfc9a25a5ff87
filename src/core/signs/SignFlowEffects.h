#pragma once
// The flowing entries of both sign families: the page piling up column by column ("Flow
// Block", "Bandlook"), stretched and contracting into place ("Flow", "Elastic") and flowing
// down row by row ("Flow Down"). Each starts from a dark sign or work area.

namespace glow {

class SignPlayer16;
class SignPlayer32;

// 45 "Bandlook Left" (variant 0), 46 "Bandlook Right" (1), 30 "Flow Block Left" (2),
// 31 "Flow Block Right" (3).
void FlowBlock16(SignPlayer16& player);
// 37 "Elastic Left" (0), 38 "Elastic Right" (1), 36 "Elastic Center" (2), 34 "Flow Left" (3),
// 35 "Flow Right" (4), 32 "Flow Center" (5).
void FlowStretch16(SignPlayer16& player);
// 33 "Flow Down".
void FlowDown16(SignPlayer16& player);

// 30, 31, 45, 46.
void FlowBlock32(SignPlayer32& player);
// 32, 34, 35, 36, 37, 38.
void FlowStretch32(SignPlayer32& player);
// 33.
void FlowDown32(SignPlayer32& player);

}  // namespace glow
