#include "book_site/search_script.h"

namespace book_site {

// Results are made with textContent alone: nothing of a collection
// becomes markup.
const char kSearchScript[] = R"js((function () {
  "use strict";
  var index = window.veldorIndex || { months: [], haiku: [] };
  var box = document.getElementById("search");
  var list = document.getElementById("results");
  var count = document.getElementById("result-count");
  var limit = 200;
  function show(query) {
    while (list.firstChild) list.removeChild(list.firstChild);
    query = query.trim();
    if (query === "") {
      count.textContent = "";
      return;
    }
    var found = 0;
    for (var i = 0; i < index.haiku.length; i++) {
      var h = index.haiku[i];
      if (h[2].indexOf(query) < 0 && h[3].indexOf(query) < 0) continue;
      found++;
      if (found > limit) continue;
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = index.months[h[0]].page + "#" + h[1];
      link.textContent = h[2];
      var pen = document.createElement("span");
      pen.className = "pen";
      pen.textContent = h[3];
      var month = document.createElement("span");
      month.className = "month";
      month.textContent = index.months[h[0]].title;
      item.appendChild(link);
      item.appendChild(pen);
      item.appendChild(month);
      list.appendChild(item);
    }
    count.textContent = found === 0 ? "見つかりません" : found + "句" + (found > limit ? "(初めの" + limit + "句)" : "");
  }
  box.addEventListener("input", function () { show(box.value); });
  show(box.value);
})();
)js";

}  // namespace book_site
