/*
 * Wraps a DownloadJob with its own HTTP client, created and owned here, so cancelling one row's
 * download cancels no other.
 */
#include "webupdate/RowDownload.h"

namespace otpix::webupdate {

// http_ is declared before job_, so the client exists when job_ takes a reference to it.
RowDownload::RowDownload(const UpdateTools& tools, const UpdatesFolder& folder,
                         DownloadRequest request, std::uint64_t number)
    : http_(tools.newHttpClient()),
      job_({*http_, tools.archive, tools.hasher, tools.files}, folder),
      request_(std::move(request)),
      number_(number) {}

DownloadResult RowDownload::Run(const std::function<void(int percent)>& percent) {
  return job_.Run(request_, [&percent](std::uint64_t received, std::uint64_t length) {
    // With no announced length nothing is reported; otherwise 5 of 20 bytes gives 25 percent,
    // computed in 64 bits.
    if (length != 0 && percent) percent(static_cast<int>(received * 100 / length));
  });
}

}  // namespace otpix::webupdate
