#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PictureBand.h"

namespace rotavo::platform {

// Makes sprite pictures off the main thread, as many at once as there are cores: each is read
// from the sprite cache or rasterized from its file (and then kept in the cache for the next
// start). The renderer uploads the results on the main thread. When first idle, one worker
// trims the cache.
class SpriteRasterizer {
public:
    struct Job {
        std::uint64_t ticket = 0;
        std::string name;
        std::string bytes;  // the file's
        bool vector = false;
        int height = 0;  // raster height of an SVG; PNGs come at their own size
        bool silhouette = false;
    };
    struct Result {
        std::uint64_t ticket = 0;
        Image rgba;  // empty when the picture could not be made
        // Every pixel fully opaque, so it can be drawn without blending.
        bool opaque = false;
        std::vector<PictureBand> bands;
        std::string error;
    };

    // `workers` 0: one per core.
    explicit SpriteRasterizer(unsigned workers = 0);
    // Waits for the pictures being made (and their cache writes); drops those not started.
    ~SpriteRasterizer();
    SpriteRasterizer(const SpriteRasterizer&) = delete;
    SpriteRasterizer& operator=(const SpriteRasterizer&) = delete;

    void Submit(Job job);
    // The results finished so far, without waiting.
    std::vector<Result> TakeFinished();
    // The results finished so far, waiting for one when there are none yet but some are being
    // made; empty once every submitted job's result has been taken.
    std::vector<Result> TakeSome();

    // The work of one job, on the calling thread; a picture rasterized afresh is copied to
    // `toKeep` (when given) for the cache.
    static Result Make(const Job& job, Image* toKeep = nullptr);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    int unfinished_ = 0;  // submitted, no result yet
    bool stopping_ = false;
    bool cacheToTrim_ = true;
    std::vector<std::thread> workers_;
};

}  // namespace rotavo::platform
