// The face's transport elements, in the order EnableTransportButtons switches them.
#pragma once

inline constexpr const char* kTransportElements[] = {"BtnBackFrame", "BtnBackPlay", "BtnPause",
                                                     "BtnStop",      "BtnPlay",     "BtnNextFrame",
                                                     "BtnOpen",      "BtnSetup"};
