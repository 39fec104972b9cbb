/*
 * Lowers FFmpeg's process-wide log level; no encoder is looked up here.
 */
#include "encoder_setup.h"

extern "C" {
#include <libavutil/log.h>
}

int SetUpEncoder() {
    av_log_set_level(AV_LOG_ERROR);
    return 0;
}
