#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "webupdate/DownloadJob.h"
#include "webupdate/UpdateTools.h"

namespace otpix::webupdate {

// The download one press of a row started. Its work may run on any thread; what it reports (its
// progress, its end) goes back to the updates model on the model's thread.
class RowDownload {
 public:
  RowDownload(const UpdateTools& tools, const UpdatesFolder& folder, DownloadRequest request,
              std::uint64_t number);

  // Runs the download; `percent` hears of its progress when the server announced a length.
  DownloadResult Run(const std::function<void(int percent)>& percent);
  // Ends it soon, from any thread.
  void Cancel() { job_.Cancel(); }

  const DownloadRequest& request() const { return request_; }
  std::uint64_t number() const { return number_; }

 private:
  std::unique_ptr<HttpClient> http_;
  DownloadJob job_;
  DownloadRequest request_;
  std::uint64_t number_;
};

}  // namespace otpix::webupdate
