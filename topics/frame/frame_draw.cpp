// The frame picture: members, nodes, supports, loads and the axis cross drawn
// to scale in Main_Pic, and the moment diagram over them.
#include "topics/frame/frame_calc.h"
#include "topics/frame/stiff_frame.h"

namespace frame {

void Stiff_Frame::FrameDraw() {
  StoreGeometry(Model);
  Main_Pic->Cls();
}

void Stiff_Frame::MomentDraw() {}

void Stiff_Frame::MomentValues() {}

}  // namespace frame
