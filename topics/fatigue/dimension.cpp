#include "topics/fatigue/dimension.h"

namespace fatigue {

Dimension dimension;

}  // namespace fatigue
