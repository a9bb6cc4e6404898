// The map page's script: it reads the run's typed export embedded in the page (the one source of
// its facts) and the drawing beside it, and makes the drawing a tool: fitted to the window,
// zoomed and panned, searched, a sector's panel, courses, the ranked trade pairs and the
// exploration frontier. Its answers are also there for the console and for scripts as
// window.orrel. Nothing is fetched; without this script the page shows the static drawing.
(function () {
  "use strict";

  const SVG_NS = "http://www.w3.org/2000/svg";
  const FIRST_SECTOR = 1;
  const LAST_SECTOR = 1000;
  const grouped = new Intl.NumberFormat("en-US");

  const data = JSON.parse(document.getElementById("orrel-export").textContent);
  // The words the program shows for the export's warp states and fighter modes, by key.
  const words = JSON.parse(document.getElementById("orrel-words").textContent);
  const STATE_WORDS = words.warpStates;
  const MODE_WORDS = words.modes;
  const svg = document.querySelector("#map svg");
  const mapArea = document.getElementById("map");
  const byId = (id) => document.getElementById(id);

  // ---- What the trader knows, from the export -------------------------------------------

  const travelled = new Map();  // sector -> its entry of travelledSectors
  for (const entry of data.travelledSectors) {
    travelled.set(entry.sector, entry);
  }
  const avoided = new Set(data.avoidedSectors);
  const ports = new Map(data.ports.map((port) => [port.sector, port]));
  const fighters = new Map(data.fighterScan.sectors.map((f) => [f.sector, f]));
  const mines = new Map(data.mineScan.sectors.map((m) => [m.sector, m]));
  const stardock = data.settings.stardockSector;

  const isSector = (n) => Number.isInteger(n) && n >= FIRST_SECTOR && n <= LAST_SECTOR;

  // Each travelled sector's warps to real sectors, ascending and each once: the order in which
  // a course's search visits them.
  const warpsOut = new Map();
  // Each sector's known warps in: the travelled sectors that list it, with the warp's state.
  const warpsIn = new Map();
  for (const entry of data.travelledSectors) {
    warpsOut.set(entry.sector, [...new Set(entry.warps.filter(isSector))].sort((a, b) => a - b));
    entry.warps.forEach((warp, k) => {
      if (!isSector(warp)) {
        return;
      }
      if (!warpsIn.has(warp)) {
        warpsIn.set(warp, new Map());
      }
      const known = warpsIn.get(warp);
      if (!known.has(entry.sector)) {
        known.set(entry.sector, entry.warpStates ? entry.warpStates[k] : undefined);
      }
    });
  }

  // The course from `from` to `to` over known warps: the fewest warps, passing only through
  // travelled sectors that are not avoided (either end may be avoided, and the last may be
  // untravelled); among equal courses, the first compared sector by sector, smaller number
  // first. A breadth-first search that visits each sector's warps in ascending order and keeps
  // the first way it finds gives exactly that. The sectors from `from` to `to`; [from] alone
  // from a sector to itself; [] when no course is known.
  function course(from, to) {
    from = Number(from);
    to = Number(to);
    if (!isSector(from) || !isSector(to)) {
      return [];
    }
    if (from === to) {
      return [from];
    }
    const cameFrom = new Int16Array(LAST_SECTOR + 1).fill(-1);
    cameFrom[from] = 0;
    const queue = [from];
    for (let head = 0; head < queue.length; ++head) {
      const sector = queue[head];
      if (sector !== from && avoided.has(sector)) {
        continue;  // a course never passes through an avoided sector
      }
      for (const warp of warpsOut.get(sector) || []) {
        if (cameFrom[warp] !== -1) {
          continue;
        }
        cameFrom[warp] = sector;
        if (warp === to) {
          const way = [to];
          for (let at = to; at !== from; at = cameFrom[at]) {
            way.push(cameFrom[at]);
          }
          return way.reverse();
        }
        queue.push(warp);  // untravelled: it has no known warps to go on with
      }
    }
    return [];
  }

  // ---- The drawing ------------------------------------------------------------------------

  // Each sector's marker and centre, as drawn.
  const markers = new Map();
  for (const group of svg.querySelectorAll("#sectors > g[id^='s']")) {
    const sector = Number(group.id.slice(1));
    const dot = group.querySelector("circle.dot");
    if (!isSector(sector) || !dot) {
      continue;
    }
    markers.set(sector, {
      group,
      x: Number(dot.getAttribute("cx")),
      y: Number(dot.getAttribute("cy")),
    });
  }

  const sectorsLayer = svg.getElementById("sectors");
  const make = (name, attributes) => {
    const element = document.createElementNS(SVG_NS, name);
    for (const [key, value] of Object.entries(attributes || {})) {
      element.setAttribute(key, value);
    }
    return element;
  };
  // The course runs above the warps and below the markers; the rings of the chosen sectors
  // above everything.
  const courseLayer = make("g", { id: "course-layer" });
  sectorsLayer.parentNode.insertBefore(courseLayer, sectorsLayer);
  const ringLayer = make("g", { id: "ring-layer" });
  sectorsLayer.parentNode.appendChild(ringLayer);

  const drawing = (() => {
    const box = svg.viewBox.baseVal;
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  })();
  const frontier = (data.exploration && data.exploration.frontier) || [];
  for (const sector of frontier) {
    const marker = markers.get(sector);
    if (marker) {
      marker.group.classList.add("frontier");
    }
  }

  // ---- The view: a centre in drawing units and a scale in pixels per unit ----------------

  const view = { x: 0, y: 0, scale: 1 };
  let fitted = true;

  function areaSize() {
    return { width: Math.max(mapArea.clientWidth, 1), height: Math.max(mapArea.clientHeight, 1) };
  }

  function fitScale() {
    const area = areaSize();
    return Math.min(area.width / drawing.width, area.height / drawing.height);
  }

  function applyView() {
    const area = areaSize();
    const width = area.width / view.scale;
    const height = area.height / view.scale;
    svg.setAttribute(
      "viewBox",
      `${view.x - width / 2} ${view.y - height / 2} ${width} ${height}`,
    );
    for (const circle of ringLayer.children) {
      circle.setAttribute("r", ringRadius());
    }
  }

  // A ring stands just outside a marker, and stays visible however far the view is zoomed out.
  function ringRadius() {
    return Math.max(25, 10 / view.scale);
  }

  function fit() {
    view.x = drawing.x + drawing.width / 2;
    view.y = drawing.y + drawing.height / 2;
    view.scale = fitScale();
    fitted = true;
    applyView();
  }

  function clampScale(scale) {
    return Math.min(Math.max(scale, fitScale() / 2), 8);
  }

  // Zooms by `factor` keeping the drawing's point under (px, py) of the map area in place.
  function zoomAt(factor, px, py) {
    const area = areaSize();
    const scale = clampScale(view.scale * factor);
    const ux = view.x + (px - area.width / 2) / view.scale;
    const uy = view.y + (py - area.height / 2) / view.scale;
    view.x = ux - (px - area.width / 2) / scale;
    view.y = uy - (py - area.height / 2) / scale;
    view.scale = scale;
    fitted = false;
    applyView();
  }

  function zoomAtCentre(factor) {
    const area = areaSize();
    zoomAt(factor, area.width / 2, area.height / 2);
  }

  function panBy(dx, dy) {
    view.x -= dx / view.scale;
    view.y -= dy / view.scale;
    fitted = false;
    applyView();
  }

  // Frames the given drawing points with room around them, never closer than `maxScale`.
  function frame(points, maxScale) {
    const xs = points.map((p) => p.x);
    const ys = points.map((p) => p.y);
    const left = Math.min(...xs) - 60;
    const right = Math.max(...xs) + 60;
    const top = Math.min(...ys) - 60;
    const bottom = Math.max(...ys) + 60;
    const area = areaSize();
    view.x = (left + right) / 2;
    view.y = (top + bottom) / 2;
    view.scale = clampScale(
      Math.min(area.width / (right - left), area.height / (bottom - top), maxScale),
    );
    fitted = false;
    applyView();
  }

  function areaPoint(event) {
    const rect = mapArea.getBoundingClientRect();
    return { x: event.clientX - rect.left, y: event.clientY - rect.top };
  }

  mapArea.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      const point = areaPoint(event);
      // A pinch on a touchpad arrives as a wheel with the control key.
      const speed = event.ctrlKey ? 0.01 : 0.0015;
      const lines = event.deltaMode === 1 ? 16 : 1;
      zoomAt(Math.exp(-event.deltaY * lines * speed), point.x, point.y);
    },
    { passive: false },
  );

  // Dragging pans; two fingers pinch. A press that hardly moves is a click on a sector.
  const pointers = new Map();
  let pinch = null;
  let dragged = false;
  mapArea.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 && event.pointerType === "mouse") {
      return;
    }
    pointers.set(event.pointerId, areaPoint(event));
    dragged = false;
    if (pointers.size === 2) {
      const [a, b] = [...pointers.values()];
      pinch = { distance: Math.hypot(a.x - b.x, a.y - b.y) || 1 };
    }
  });
  mapArea.addEventListener("pointermove", (event) => {
    const last = pointers.get(event.pointerId);
    if (!last) {
      return;
    }
    const now = areaPoint(event);
    if (pointers.size === 1) {
      const moved = Math.hypot(now.x - last.x, now.y - last.y);
      if (dragged || moved >= 3) {
        if (!dragged) {
          mapArea.setPointerCapture(event.pointerId);
        }
        dragged = true;
        mapArea.classList.add("dragging");
        panBy(now.x - last.x, now.y - last.y);
        pointers.set(event.pointerId, now);
      }
    } else if (pointers.size === 2 && pinch) {
      pointers.set(event.pointerId, now);
      const [a, b] = [...pointers.values()];
      const distance = Math.hypot(a.x - b.x, a.y - b.y) || 1;
      zoomAt(distance / pinch.distance, (a.x + b.x) / 2, (a.y + b.y) / 2);
      pinch.distance = distance;
      dragged = true;
    }
  });
  const release = (event) => {
    pointers.delete(event.pointerId);
    if (pointers.size < 2) {
      pinch = null;
    }
    mapArea.classList.remove("dragging");
  };
  mapArea.addEventListener("pointerup", release);
  mapArea.addEventListener("pointercancel", release);

  mapArea.addEventListener("click", (event) => {
    if (dragged) {
      dragged = false;
      return;
    }
    const group = event.target.closest && event.target.closest("#sectors > g[id^='s']");
    if (!group) {
      return;
    }
    const sector = Number(group.id.slice(1));
    if (event.shiftKey) {
      byId("course-to").value = String(sector);
      plotFromFields();
    } else {
      byId("course-from").value = String(sector);
      showPanel(sector);
    }
  });

  document.addEventListener("keydown", (event) => {
    const target = event.target;
    if (
      event.ctrlKey ||
      event.metaKey ||
      event.altKey ||
      (target && (target.isContentEditable || /^(INPUT|SELECT|TEXTAREA)$/.test(target.tagName)))
    ) {
      return;
    }
    const step = 80;
    const actions = {
      "+": () => zoomAtCentre(1.25),
      "=": () => zoomAtCentre(1.25),
      "-": () => zoomAtCentre(0.8),
      _: () => zoomAtCentre(0.8),
      ArrowLeft: () => panBy(step, 0),
      ArrowRight: () => panBy(-step, 0),
      ArrowUp: () => panBy(0, step),
      ArrowDown: () => panBy(0, -step),
      f: fit,
      F: fit,
      0: fit,
      "/": () => byId("search-sector").focus(),
    };
    const action = actions[event.key];
    if (action) {
      event.preventDefault();
      action();
    }
  });

  new ResizeObserver(() => {
    if (fitted) {
      fit();
    } else {
      view.scale = clampScale(view.scale);
      applyView();
    }
  }).observe(mapArea);

  // ---- Rings: the found sector and a course's ends ---------------------------------------

  function ring(sector, kind) {
    for (const old of ringLayer.querySelectorAll(`.${kind}`)) {
      old.remove();
    }
    const marker = markers.get(sector);
    if (marker) {
      const circle = make("circle", { class: `ring ${kind}`, cx: marker.x, cy: marker.y });
      circle.setAttribute("r", ringRadius());
      ringLayer.appendChild(circle);
    }
  }

  // ---- Search ------------------------------------------------------------------------------

  function parseSector(text) {
    const trimmed = String(text).trim();
    return /^[0-9]{1,4}$/.test(trimmed) ? Number(trimmed) : NaN;
  }

  // Centres the view on a sector and rings it; false (and nothing moves) when it is not drawn.
  function focusSector(sector) {
    const marker = markers.get(sector);
    if (!marker) {
      return false;
    }
    view.x = marker.x;
    view.y = marker.y;
    view.scale = clampScale(Math.max(view.scale, 1.5));
    fitted = false;
    applyView();
    ring(sector, "found");
    return true;
  }

  function search(text) {
    const sector = parseSector(text);
    const answer = byId("search-answer");
    if (!isSector(sector)) {
      answer.textContent = `Type a sector number, ${FIRST_SECTOR} to ${LAST_SECTOR}.`;
      answer.className = "answer refused";
      return false;
    }
    if (!focusSector(sector)) {
      answer.textContent = `Sector ${sector} is not on the map: the trader knows nothing of it.`;
      answer.className = "answer refused";
      return false;
    }
    answer.textContent = `Sector ${sector}.`;
    answer.className = "answer";
    showPanel(sector);
    return true;
  }

  byId("search").addEventListener("submit", (event) => {
    event.preventDefault();
    search(byId("search-sector").value);
  });

  // ---- A sector's panel -------------------------------------------------------------------

  function element(name, text, attributes) {
    const made = document.createElement(name);
    if (text !== undefined) {
      made.textContent = text;
    }
    for (const [key, value] of Object.entries(attributes || {})) {
      made.setAttribute(key, value);
    }
    return made;
  }

  function sectorButton(sector) {
    const button = element("button", String(sector), { type: "button", class: "link" });
    button.addEventListener("click", () => {
      focusSector(sector);
      showPanel(sector);
    });
    return button;
  }

  function warpList(field, entries) {
    const list = element("ul", undefined, { "data-field": field, class: "warps" });
    for (const [sector, state] of entries) {
      const item = element("li", undefined, { "data-sector": sector, "data-state": state || "" });
      item.appendChild(sectorButton(sector));
      if (STATE_WORDS[state]) {
        item.appendChild(element("span", ` ${STATE_WORDS[state]}`, { class: "state" }));
      }
      list.appendChild(item);
    }
    if (entries.length === 0) {
      list.appendChild(element("li", "none", { class: "none" }));
    }
    return list;
  }

  function showPanel(sector) {
    const panel = byId("panel");
    panel.replaceChildren();
    panel.dataset.sector = String(sector);
    panel.appendChild(element("h2", `Sector ${sector}`, { id: "panel-title" }));
    const facts = element("dl");
    const fact = (term, field, text) => {
      facts.appendChild(element("dt", term));
      facts.appendChild(element("dd", text, { "data-field": field }));
    };
    const entry = travelled.get(sector);
    fact("Travelled", "travelled", entry ? "yes" : "no");
    if (avoided.has(sector)) {
      fact("Avoided", "avoided", "yes");
    }
    if (sector === stardock) {
      fact("StarDock", "stardock", "yes");
    }
    const figures = fighters.get(sector);
    if (figures) {
      let text = `${grouped.format(figures.count)} ${figures.owner}`;
      if (figures.mode) {
        text += `, ${MODE_WORDS[figures.mode]}`;
      }
      if (figures.tolls !== undefined) {
        const tolls = figures.tolls;  // "inf" for a sum beyond any number
        text += `, tolls ${typeof tolls === "number" ? grouped.format(tolls) : tolls}`;
      }
      fact("Fighters", "fighters", text);
    }
    const laid = mines.get(sector);
    if (laid) {
      fact("Mines", "mines", `${grouped.format(laid.count)} ${laid.owner}`);
    }
    panel.appendChild(facts);

    const port = ports.get(sector);
    if (port) {
      panel.appendChild(element("h3", "Port"));
      const table = element("table", undefined, { class: "port", "data-field": "port" });
      const head = element("tr");
      for (const title of ["Product", "Trade", "Amount", "Full"]) {
        head.appendChild(element("th", title, { scope: "col" }));
      }
      table.appendChild(head);
      port.products.forEach((product, k) => {
        const row = element("tr", undefined, { "data-product": k });
        row.appendChild(element("th", String(k + 1), { scope: "row" }));
        row.appendChild(element("td", product.trade === "buying" ? "buys" : "sells"));
        row.appendChild(element("td", String(product.stock), { class: "number" }));
        row.appendChild(element("td", `${product.percentFull}%`, { class: "number" }));
        table.appendChild(row);
      });
      panel.appendChild(table);
    }

    if (entry) {
      panel.appendChild(element("h3", "Warps out"));
      const states = entry.warpStates || [];
      panel.appendChild(warpList("warpsOut", entry.warps.map((warp, k) => [warp, states[k]])));
    }
    panel.appendChild(element("h3", "Known warps in"));
    const known = [...(warpsIn.get(sector) || new Map())].sort((a, b) => a[0] - b[0]);
    panel.appendChild(warpList("warpsIn", known));

    for (const old of svg.querySelectorAll(".chosen")) {
      old.classList.remove("chosen");
    }
    const marker = markers.get(sector);
    if (marker) {
      marker.group.classList.add("chosen");
    }
    panel.hidden = false;
  }

  // ---- Courses ------------------------------------------------------------------------------

  function clearCourse() {
    courseLayer.replaceChildren();
    for (const old of svg.querySelectorAll(".on-course")) {
      old.classList.remove("on-course");
    }
    for (const old of ringLayer.querySelectorAll(".from, .to")) {
      old.remove();
    }
    byId("course-list").replaceChildren();
    byId("course-answer").textContent = "";
  }

  // Draws and lists the course between two sectors; returns it.
  function plotCourse(from, to) {
    clearCourse();
    byId("course-from").value = isSector(from) ? String(from) : byId("course-from").value;
    byId("course-to").value = isSector(to) ? String(to) : byId("course-to").value;
    const answer = byId("course-answer");
    if (!isSector(from) || !isSector(to)) {
      answer.textContent = `Give two sector numbers, ${FIRST_SECTOR} to ${LAST_SECTOR}.`;
      answer.className = "answer refused";
      return [];
    }
    const way = course(from, to);
    if (way.length === 0) {
      answer.textContent = `No known course from ${from} to ${to}.`;
      answer.className = "answer refused";
      return way;
    }
    const hops = way.length - 1;
    answer.textContent = `${way.join(" > ")} (${hops} ${hops === 1 ? "hop" : "hops"})`;
    answer.className = "answer";
    const list = byId("course-list");
    for (const sector of way) {
      const item = element("li", undefined, { "data-sector": sector });
      item.appendChild(sectorButton(sector));
      list.appendChild(item);
    }
    const points = way.map((sector) => markers.get(sector)).filter(Boolean);
    const line = make("polyline", {
      id: "course-line",
      class: "course",
      "data-sectors": way.join(" "),
      points: points.map((p) => `${p.x},${p.y}`).join(" "),
    });
    courseLayer.appendChild(line);
    for (const sector of way) {
      const marker = markers.get(sector);
      if (marker) {
        marker.group.classList.add("on-course");
      }
    }
    ring(from, "from");
    ring(to, "to");
    if (points.length > 0) {
      frame(points, Math.max(view.scale, 1));
    }
    return way;
  }

  function plotFromFields() {
    return plotCourse(parseSector(byId("course-from").value), parseSector(byId("course-to").value));
  }

  byId("course").addEventListener("submit", (event) => {
    event.preventDefault();
    plotFromFields();
  });
  byId("course-clear").addEventListener("click", clearCourse);
  byId("fit").addEventListener("click", fit);
  byId("zoom-in").addEventListener("click", () => zoomAtCentre(1.25));
  byId("zoom-out").addEventListener("click", () => zoomAtCentre(0.8));

  // ---- Trade pairs, by rank ---------------------------------------------------------------

  const rankedPairs = [...data.tradePairs].sort((a, b) => (a.rank ?? 0) - (b.rank ?? 0));
  const pairList = byId("pairs");
  for (const pair of rankedPairs) {
    const [first, second] = pair.sectors;
    const item = element("li", undefined, { "data-sectors": `${first} ${second}` });
    const button = element("button", `${first} \u21c4 ${second}`, { type: "button" });
    item.appendChild(button);
    if (pair.volume !== undefined) {
      const volume = ` volume ${grouped.format(pair.volume)}`;
      item.appendChild(element("span", volume, { class: "volume" }));
    }
    button.addEventListener("click", () => {
      const points = [markers.get(first), markers.get(second)].filter(Boolean);
      if (points.length > 0) {
        frame(points, 3);
      }
      for (const old of svg.querySelectorAll(".pair.chosen-pair")) {
        old.classList.remove("chosen-pair");
      }
      const drawn = svg.querySelector(
        `line.pair[data-from="${first}"][data-to="${second}"], ` +
          `line.pair[data-from="${second}"][data-to="${first}"]`,
      );
      if (drawn) {
        drawn.classList.add("chosen-pair");
      }
      showPanel(first);
    });
    pairList.appendChild(item);
  }
  byId("pairs-none").hidden = rankedPairs.length > 0;

  // ---- Exploration ------------------------------------------------------------------------

  if (data.exploration) {
    byId("explored-travelled").textContent = grouped.format(data.exploration.travelled);
    byId("explored-ends").textContent = grouped.format(data.exploration.knownOnlyAsWarpEnd);
  }
  byId("frontier-count").textContent = grouped.format(frontier.length);
  byId("frontier-switch").addEventListener("change", (event) => {
    svg.classList.toggle("show-frontier", event.target.checked);
  });

  // ---- Ready ------------------------------------------------------------------------------

  byId("tools").hidden = false;
  document.body.classList.add("interactive");
  fit();
  window.orrel = {
    course,
    plotCourse,
    search,
    focusSector,
    showPanel,
    fit,
    export: data,
    readyAt: undefined,
  };
  // The first frame drawn with the tools in place: the page is ready.
  requestAnimationFrame(() =>
    setTimeout(() => {
      window.orrel.readyAt = performance.now();
      document.body.dataset.ready = "true";
    }, 0),
  );
})();
