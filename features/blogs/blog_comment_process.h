// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/blogs/blog_model.h"

#include <QFuture>

namespace lumora {

// A copy of the article (as toJson and fromJson would give it, so without
// badges) from whose
// comments every comment that is also a reply of another comment has been
// removed: a reply is shown once, under the comment it answers.
BlogModel blogCommentProcess(const BlogModel &article);

// The same on a worker thread. The worker gets its own copy of the article;
// the result is none when the work failed.
QFuture<std::optional<BlogModel>> blogCommentProcessAsync(BlogModel article);

} // namespace lumora
