#include "encoder_setup.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

bool XvidEncoderPresent() {
    return avcodec_find_encoder_by_name("libxvid") != nullptr;
}

int SetUpEncoder() {
    av_log_set_level(AV_LOG_ERROR);
    return 0;
}
