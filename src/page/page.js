// The map page's script: it reads the run's typed export embedded in the page (the one source of
// its facts) and the drawing beside it, and makes the drawing a tool: fitted to the window,
// zoomed and panned with labels drawn only where they can be read, an overview when zoomed far
// in, searched, a sector's panel, courses, the ranked trade pairs with their goods, the trader's
// deployments, the exploration frontier and a legend of every mark. Its answers are also there
// for the console and for scripts as window.orrel. Nothing is fetched; without this script the
// page shows the static drawing.
(function () {
  "use strict";

  const SVG_NS = "http://www.w3.org/2000/svg";
  const FIRST_SECTOR = 1;
  const LAST_SECTOR = 1000;
  const grouped = new Intl.NumberFormat("en-US");

  // How the map reads at any zoom. A label is drawn once its letters stand this many pixels
  // high, and the view zooms in no further than where the sector numbers stand this high.
  const LEGIBLE_PX = 9;
  const LARGEST_NUMBER_PX = 40;
  // However far out the view is, a marker keeps at least this radius on the screen, and a
  // deployment's badge at least this half-width.
  const SMALLEST_MARKER_PX = 3.5;
  const SMALLEST_BADGE_PX = 3.5;
  // and the StarDock, when markers grow, grows this much more.
  const DOCK_GROWS = 1.8;
  // The overview shows once the view is zoomed in this many times past the fitted view.
  const OVERVIEW_PAST_FIT = 2;
  // What a view frames (a course, a pair and its neighbours) has this much room around it, in
  // the drawing's units.
  const FRAME_ROOM = 60;
  const FIT_ROOM_PX = 10;
  // A gesture's view is drawn anew once it has paused this long.
  const GESTURE_PAUSE_MS = 150;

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

  // Every course from `from` over known warps: the fewest warps, passing only through travelled
  // sectors that are not avoided (either end may be avoided, and the last may be untravelled);
  // among equal courses, the first compared sector by sector, smaller number first. A
  // breadth-first search that visits each sector's warps in ascending order and keeps the first
  // way it finds gives exactly that: each sector's hops (-1 where no course reaches it) and the
  // sector before it. With `avoiding` false, the shortest known ways that ignore avoiding.
  function courseTree(from, avoiding = true) {
    const hops = new Int16Array(LAST_SECTOR + 1).fill(-1);
    const previous = new Int16Array(LAST_SECTOR + 1);
    hops[from] = 0;
    const queue = [from];
    for (let head = 0; head < queue.length; ++head) {
      const sector = queue[head];
      if (sector !== from && avoiding && avoided.has(sector)) {
        continue;  // a course never passes through an avoided sector
      }
      for (const warp of warpsOut.get(sector) || []) {
        if (hops[warp] === -1) {
          hops[warp] = hops[sector] + 1;
          previous[warp] = sector;
          queue.push(warp);  // untravelled: it has no known warps to go on with
        }
      }
    }
    return { from, hops, previous };
  }

  // The sectors of the tree's course to `to`, both ends included; [] when none reaches it.
  function courseIn(tree, to) {
    if (tree.hops[to] < 0) {
      return [];
    }
    const way = [to];
    for (let at = to; at !== tree.from; at = tree.previous[at]) {
      way.push(tree.previous[at]);
    }
    return way.reverse();
  }

  // The course from `from` to `to`: [from] alone from a sector to itself; [] when no course is
  // known.
  function course(from, to) {
    from = Number(from);
    to = Number(to);
    return isSector(from) && isSector(to) ? courseIn(courseTree(from), to) : [];
  }

  // The units of a product (0 to 2) that can go from one port to the other at today's stocks:
  // the smaller of the two stocks, an amount below 0 counting as 0 (the rule the pairs' volumes
  // are summed by).
  function tradedUnits(seller, buyer, product) {
    const from = ports.get(seller).products[product].stock;
    const to = ports.get(buyer).products[product].stock;
    return Math.max(0, Math.min(from, to));
  }

  // ---- The drawing ------------------------------------------------------------------------

  // Each sector's marker and centre, as drawn. A marker grows about its centre when the view is
  // too far out for it to be seen.
  const markers = new Map();
  for (const group of svg.querySelectorAll("#sectors > g[id^='s']")) {
    const sector = Number(group.id.slice(1));
    const dot = group.querySelector("circle.dot");
    if (!isSector(sector) || !dot) {
      continue;
    }
    const x = Number(dot.getAttribute("cx"));
    const y = Number(dot.getAttribute("cy"));
    const badges = [...group.querySelectorAll(".fig, .mine")];
    markers.set(sector, { group, x, y, badges });
  }

  // The drawing's own measures: a marker's radius, a badge's half-width and each label's size.
  const firstDot = svg.querySelector("#sectors circle.dot");
  const markerRadius = firstDot ? Number(firstDot.getAttribute("r")) : 15;
  // Each kind of badge stands at the same place beside its marker's centre.
  const badgeShapes = new Map();
  for (const kind of ["fig", "mine"]) {
    const badge = svg.querySelector(`#sectors .${kind}`);
    if (badge) {
      const box = badge.getBBox();
      const dot = badge.parentNode.querySelector("circle.dot");
      badgeShapes.set(kind, {
        half: box.width / 2,
        dx: box.x + box.width / 2 - Number(dot.getAttribute("cx")),
        dy: box.y + box.height / 2 - Number(dot.getAttribute("cy")),
      });
    }
  }
  const badgeHalf =
    badgeShapes.size > 0 ? Math.min(...[...badgeShapes.values()].map((b) => b.half)) : 5;
  const labels = ["num", "trade", "title", "stamp"]
    .map((name) => {
      const sample = svg.querySelector(`text.${name}`);
      return { name, size: sample ? parseFloat(getComputedStyle(sample).fontSize) : 0 };
    })
    .filter((label) => label.size > 0);
  const numberLabel = labels.find((label) => label.name === "num");
  const largestScale = LARGEST_NUMBER_PX / (numberLabel ? numberLabel.size : 10);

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
  // A port seen from far out: a dark centre in its pale fill; nearer, where its number shows,
  // a dark band inside its rim; so that it reads without colour until its letters can be read.
  const defs = svg.querySelector("defs") || svg.insertBefore(make("defs"), svg.firstChild);
  for (const [id, stops] of [
    ["port-far", [["0", "#0b4f8a"], ["0.42", "#0b4f8a"], ["0.5", "#dcedff"]]],
    ["port-near", [["0", "#dcedff"], ["0.74", "#dcedff"], ["0.76", "#0b4f8a"], ["0.86", "#0b4f8a"],
      ["0.88", "#dcedff"]]],
  ]) {
    const fill = make("radialGradient", { id });
    for (const [offset, colour] of stops) {
      fill.appendChild(make("stop", { offset, "stop-color": colour }));
    }
    defs.appendChild(fill);
  }

  // The view fits the title and the sectors: the tools column names every mark, so the
  // drawing's own legend below the sectors stays out of the page.
  const drawing = (() => {
    const box = svg.viewBox.baseVal;
    const legend = svg.querySelector(".legend");
    const bottom = legend ? Math.min(legend.getBBox().y, box.y + box.height) : box.y + box.height;
    return { x: box.x, y: box.y, width: box.width, height: bottom - box.y };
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

  // The fitted view leaves a few pixels round the drawing, room for markers grown far out.
  function fitScale() {
    const area = areaSize();
    const room = 2 * FIT_ROOM_PX;
    return Math.min(
      Math.max(area.width - room, 1) / drawing.width,
      Math.max(area.height - room, 1) / drawing.height,
    );
  }

  // How much a marker grows, and its badges beyond that, for it to be seen at a scale.
  function growth(scale) {
    const marker = Math.max(1, SMALLEST_MARKER_PX / (markerRadius * scale));
    const badge = Math.max(1, SMALLEST_BADGE_PX / (badgeHalf * scale * marker));
    return { marker, badge };
  }

  // The sizes that keep markers in sight and outlines of a steady width change by bands of
  // scale, each twice the one below, not at every step: a change restyles every mark of the
  // drawing, while a step within a band only moves the view. A band's sizes hold from its
  // lowest scale (so a marker is never smaller than the smallest size) to twice that.
  let shownBand = null;
  const warpsLayer = svg.getElementById("warps") || svg;
  function setOnce(layer, property, value) {
    if (layer.style.getPropertyValue(property) !== String(value)) {
      layer.style.setProperty(property, String(value));
    }
  }
  // Scales each marker about its centre, and each badge beyond that about its own.
  function growMarkers(grow) {
    const about = (k, x, y) => `matrix(${k} 0 0 ${k} ${x * (1 - k)} ${y * (1 - k)})`;
    for (const [sector, { group, x, y, badges }] of markers) {
      if (grow.marker === 1) {
        group.removeAttribute("transform");
      } else {
        // The StarDock stands out among many.
        const k = sector === stardock ? grow.marker * DOCK_GROWS : grow.marker;
        group.setAttribute("transform", about(k, x, y));
      }
      for (const badge of badges) {
        const shape = badgeShapes.get(badge.classList.contains("fig") ? "fig" : "mine");
        if (grow.badge === 1 || !shape) {
          badge.removeAttribute("transform");
        } else {
          badge.setAttribute("transform", about(grow.badge, x + shape.dx, y + shape.dy));
        }
      }
    }
  }
  let bandGrowth = growth(1);
  function showDetail() {
    const band = Math.floor(Math.log2(view.scale));
    if (band !== shownBand) {
      const lowest = 2 ** band;
      const grow = growth(lowest);
      if (grow.marker !== bandGrowth.marker || grow.badge !== bandGrowth.badge) {
        growMarkers(grow);
      }
      bandGrowth = grow;
      // Drawing units a screen pixel spans at the band's middle: an outline of N px is N times
      // that wide; zoomed in past the drawing's own size, outlines widen with it.
      // Each on its own layer, and only when it changes: a change restyles all the layer holds.
      // A marker's outline is drawn inside its grown marker, a badge's inside its grown badge.
      const px = 1 / Math.min(lowest * Math.SQRT2, 1);
      setOnce(sectorsLayer, "--px", px / grow.marker);
      setOnce(sectorsLayer, "--badge-px", px / (grow.marker * grow.badge));
      // Warps too, until the markers must grow: beyond that they are too many to tell apart,
      // and stay as thin as the drawing makes them.
      setOnce(warpsLayer, "--warp-px", grow.marker > 1 ? 1 : px);
      shownBand = band;
    }
    for (const label of labels) {
      svg.classList.toggle(`legible-${label.name}`, label.size * view.scale >= LEGIBLE_PX);
    }
  }

  // Draws the drawing at the view.
  let drawn = { ...view };
  let settling = 0;
  function applyView() {
    clearTimeout(settling);
    settling = 0;
    svg.style.transform = "";
    delete document.body.dataset.moving;
    drawn = { ...view };
    const area = areaSize();
    const width = area.width / view.scale;
    const height = area.height / view.scale;
    svg.setAttribute(
      "viewBox",
      `${view.x - width / 2} ${view.y - height / 2} ${width} ${height}`,
    );
    showDetail();
    for (const circle of ringLayer.children) {
      circle.setAttribute("r", ringRadius());
    }
    placeOverview();
  }

  // A wheel, a drag, a pinch, a key or a zoom button moves the picture last drawn at once, as
  // one piece (the browser does that without drawing anything anew), and the drawing is drawn
  // at the view once the steps pause: drawing the whole of a large map takes longer than a
  // frame.
  function moveView() {
    const k = view.scale / drawn.scale;
    const dx = (drawn.x - view.x) * view.scale;
    const dy = (drawn.y - view.y) * view.scale;
    svg.style.transform = `translate(${dx}px, ${dy}px) scale(${k})`;
    document.body.dataset.moving = "true";
    placeOverview();
    clearTimeout(settling);
    settling = setTimeout(applyView, GESTURE_PAUSE_MS);
  }

  // A ring stands just outside a marker, however far the view is zoomed out.
  function ringRadius() {
    const marker = markerRadius * bandGrowth.marker * view.scale;
    return (marker + 5) / view.scale;
  }

  function fit() {
    view.x = drawing.x + drawing.width / 2;
    view.y = drawing.y + drawing.height / 2;
    view.scale = fitScale();
    fitted = true;
    applyView();
  }

  function clampScale(scale) {
    return Math.min(Math.max(scale, fitScale() / 2), largestScale);
  }

  // Zooms by `factor` keeping the drawing's point under (px, py) of the map area in place.
  function zoomAt(factor, px, py, gesture) {
    const area = areaSize();
    const scale = clampScale(view.scale * factor);
    const ux = view.x + (px - area.width / 2) / view.scale;
    const uy = view.y + (py - area.height / 2) / view.scale;
    view.x = ux - (px - area.width / 2) / scale;
    view.y = uy - (py - area.height / 2) / scale;
    view.scale = scale;
    fitted = false;
    if (gesture) {
      moveView();
    } else {
      applyView();
    }
  }

  function zoomAtCentre(factor, gesture) {
    const area = areaSize();
    zoomAt(factor, area.width / 2, area.height / 2, gesture);
  }

  function panBy(dx, dy, gesture) {
    view.x -= dx / view.scale;
    view.y -= dy / view.scale;
    fitted = false;
    if (gesture) {
      moveView();
    } else {
      applyView();
    }
  }

  function centreOn(x, y) {
    view.x = x;
    view.y = y;
    fitted = false;
    applyView();
  }

  // Frames the given drawing points with room around them, never closer than `maxScale`.
  function frame(points, maxScale) {
    const xs = points.map((p) => p.x);
    const ys = points.map((p) => p.y);
    const left = Math.min(...xs) - FRAME_ROOM;
    const right = Math.max(...xs) + FRAME_ROOM;
    const top = Math.min(...ys) - FRAME_ROOM;
    const bottom = Math.max(...ys) + FRAME_ROOM;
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
      zoomAt(Math.exp(-event.deltaY * lines * speed), point.x, point.y, true);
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
        panBy(now.x - last.x, now.y - last.y, true);
        pointers.set(event.pointerId, now);
      }
    } else if (pointers.size === 2 && pinch) {
      pointers.set(event.pointerId, now);
      const [a, b] = [...pointers.values()];
      const distance = Math.hypot(a.x - b.x, a.y - b.y) || 1;
      zoomAt(distance / pinch.distance, (a.x + b.x) / 2, (a.y + b.y) / 2, true);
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

  // A click on a sector selects it and starts a new course from it; a shift-click ends the
  // course there.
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
      clearCourse();
      byId("course-from").value = String(sector);
      byId("course-to").value = "";
      selectSector(sector);
    }
  });

  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      clearSelection();
      return;
    }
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
      "+": () => zoomAtCentre(1.25, true),
      "=": () => zoomAtCentre(1.25, true),
      "-": () => zoomAtCentre(0.8, true),
      _: () => zoomAtCentre(0.8, true),
      ArrowLeft: () => panBy(step, 0, true),
      ArrowRight: () => panBy(-step, 0, true),
      ArrowUp: () => panBy(0, step, true),
      ArrowDown: () => panBy(0, -step, true),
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

  // ---- The overview: the whole map small, the view marked on it ----------------------------

  const overview = byId("overview");
  const overviewMap = byId("overview-map");
  const overviewView = byId("overview-view");
  // At most this size, and a quarter of the map's width.
  const OVERVIEW_SIZE = { width: 200, height: 160, share: 0.25 };
  const OVERVIEW_SMALLEST_VIEW = 8;
  let overviewScale = 0;  // pixels of the overview per drawing unit, once drawn

  function overviewScaleFor(area) {
    const width = Math.min(OVERVIEW_SIZE.width, area.width * OVERVIEW_SIZE.share);
    const height = Math.min(OVERVIEW_SIZE.height, area.height * OVERVIEW_SIZE.share);
    return Math.min(width / drawing.width, height / drawing.height);
  }

  function drawOverview() {
    overviewScale = overviewScaleFor(areaSize());
    const width = Math.ceil(drawing.width * overviewScale);
    const height = Math.ceil(drawing.height * overviewScale);
    const ratio = window.devicePixelRatio || 1;
    overviewMap.width = Math.round(width * ratio);
    overviewMap.height = Math.round(height * ratio);
    overviewMap.style.width = `${width}px`;
    overviewMap.style.height = `${height}px`;
    const pen = overviewMap.getContext("2d");
    pen.scale(ratio * overviewScale, ratio * overviewScale);
    pen.translate(-drawing.x, -drawing.y);
    pen.lineWidth = 0.6 / overviewScale;
    pen.strokeStyle = "#b8c0c8";
    pen.beginPath();
    for (const [sector, warps] of warpsOut) {
      const from = markers.get(sector);
      for (const warp of warps) {
        const to = markers.get(warp);
        if (from && to) {
          pen.moveTo(from.x, from.y);
          pen.lineTo(to.x, to.y);
        }
      }
    }
    pen.stroke();
    const dot = 1.6 / overviewScale;
    for (const [sector, marker] of markers) {
      pen.fillStyle = travelled.has(sector) ? "#2f3e4e" : "#a3acb6";
      pen.fillRect(marker.x - dot / 2, marker.y - dot / 2, dot, dot);
    }
    const dock = markers.get(stardock);
    if (dock) {
      pen.fillStyle = "#a07800";
      pen.fillRect(dock.x - dot, dock.y - dot, 2 * dot, 2 * dot);
    }
  }

  function placeOverview() {
    const shown = view.scale > OVERVIEW_PAST_FIT * fitScale();
    overview.hidden = !shown;
    if (!shown) {
      return;
    }
    const area = areaSize();
    if (overviewScale !== overviewScaleFor(area)) {
      drawOverview();
    }
    // The view's rectangle, never too small to be seen, about the view's centre.
    const k = overviewScale;
    const width = Math.max((area.width / view.scale) * k, OVERVIEW_SMALLEST_VIEW);
    const height = Math.max((area.height / view.scale) * k, OVERVIEW_SMALLEST_VIEW);
    overviewView.style.left = `${(view.x - drawing.x) * k - width / 2}px`;
    overviewView.style.top = `${(view.y - drawing.y) * k - height / 2}px`;
    overviewView.style.width = `${width}px`;
    overviewView.style.height = `${height}px`;
  }

  // A press on the overview, and a drag along it, moves the view's centre there.
  function moveFromOverview(event) {
    const rect = overviewMap.getBoundingClientRect();
    centreOn(
      drawing.x + (event.clientX - rect.left) / overviewScale,
      drawing.y + (event.clientY - rect.top) / overviewScale,
    );
  }
  let overviewPointer = null;
  overview.addEventListener("pointerdown", (event) => {
    event.stopPropagation();
    overviewPointer = event.pointerId;
    overview.setPointerCapture(event.pointerId);
    moveFromOverview(event);
  });
  overview.addEventListener("pointermove", (event) => {
    event.stopPropagation();
    if (event.pointerId === overviewPointer) {
      moveFromOverview(event);
    }
  });
  const leaveOverview = (event) => {
    event.stopPropagation();
    overviewPointer = null;
  };
  overview.addEventListener("pointerup", leaveOverview);
  overview.addEventListener("pointercancel", leaveOverview);
  overview.addEventListener("click", (event) => event.stopPropagation());

  // ---- Rings: the selected sector, a course's ends, a trade pair's ends -------------------

  function ring(sector, kind) {
    const marker = markers.get(sector);
    if (marker) {
      const circle = make("circle", { class: `ring ${kind}`, cx: marker.x, cy: marker.y });
      circle.setAttribute("r", ringRadius());
      ringLayer.appendChild(circle);
    }
  }

  function removeRings(selector) {
    for (const old of ringLayer.querySelectorAll(selector)) {
      old.remove();
    }
  }

  // ---- Links to sectors, anywhere in the tools ---------------------------------------------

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

  // A sector number as a link: following it centres the view on the sector and selects it.
  // One listener on the tools column follows every such link, however many a list holds.
  function sectorLink(sector) {
    return element("button", String(sector), {
      type: "button",
      class: "link",
      "data-link": String(sector),
    });
  }

  byId("tools").addEventListener("click", (event) => {
    const link = event.target.closest && event.target.closest("button[data-link]");
    if (link) {
      focusSector(Number(link.dataset.link));
    }
  });

  // ---- The selection: one sector, and one course or one trade pair -------------------------

  // A sector newly selected replaces the one before; a course replaces a pair and the other
  // way round, and each replaces the selected sector. Esc clears them all.
  let selectedSector = null;
  let chosenPair = null;

  function selectSector(sector) {
    unselectSector();
    const marker = markers.get(sector);
    if (marker) {
      marker.group.classList.add("chosen");
      ring(sector, "selected");
    }
    selectedSector = sector;
    showPanel(sector);
    return Boolean(marker);
  }

  function unselectSector() {
    if (selectedSector !== null) {
      const marker = markers.get(selectedSector);
      if (marker) {
        marker.group.classList.remove("chosen");
      }
      removeRings(".selected");
      selectedSector = null;
    }
    byId("search-answer").textContent = "";
    byId("search-answer").className = "answer";
    const panel = byId("panel");
    panel.hidden = true;
    panel.replaceChildren();
    delete panel.dataset.sector;
  }

  // Centres the view on a sector and selects it; false (and nothing moves) when it is not
  // drawn.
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
    selectSector(sector);
    return true;
  }

  function clearSelection() {
    unselectSector();
    clearCourse();
    clearPair();
    for (const id of ["search-answer", "course-answer"]) {
      byId(id).textContent = "";
      byId(id).className = "answer";
    }
  }

  // ---- Search ------------------------------------------------------------------------------

  function parseSector(text) {
    const trimmed = String(text).trim();
    return /^[0-9]{1,4}$/.test(trimmed) ? Number(trimmed) : NaN;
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
    return true;
  }

  byId("search").addEventListener("submit", (event) => {
    event.preventDefault();
    search(byId("search-sector").value);
  });

  // ---- A sector's panel -------------------------------------------------------------------

  function warpList(field, entries) {
    const list = element("ul", undefined, { "data-field": field, class: "warps" });
    for (const [sector, state] of entries) {
      const item = element("li", undefined, { "data-sector": sector, "data-state": state || "" });
      item.appendChild(sectorLink(sector));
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

  function fighterWords(figures) {
    let text = `${grouped.format(figures.count)} ${figures.owner}`;
    if (figures.mode) {
      text += `, ${MODE_WORDS[figures.mode]}`;
    }
    if (figures.tolls !== undefined) {
      const tolls = figures.tolls;  // "inf" for a sum beyond any number
      text += `, tolls ${typeof tolls === "number" ? grouped.format(tolls) : tolls}`;
    }
    return text;
  }

  function showPanel(sector) {
    const panel = byId("panel");
    panel.replaceChildren();
    panel.dataset.sector = String(sector);
    // The heading and the facts, which come into view whenever a sector is selected.
    const head = element("div", undefined, { class: "facts" });
    head.appendChild(element("h2", `Sector ${sector}`, { id: "panel-title" }));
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
      fact("Fighters", "fighters", fighterWords(figures));
    }
    const laid = mines.get(sector);
    if (laid) {
      fact("Mines", "mines", `${grouped.format(laid.count)} ${laid.owner}`);
    }
    head.appendChild(facts);
    panel.appendChild(head);

    const port = ports.get(sector);
    if (port) {
      panel.appendChild(element("h3", "Port"));
      const table = element("table", undefined, { class: "port", "data-field": "port" });
      const top = element("tr");
      for (const title of ["Product", "Trade", "Amount", "Full"]) {
        top.appendChild(element("th", title, { scope: "col" }));
      }
      table.appendChild(top);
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
    panel.hidden = false;
    // Where the tools stand below the map, the facts would be out of sight: then the panel
    // comes to the top of the tools.
    const shown = head.getBoundingClientRect();
    const tools = byId("tools").getBoundingClientRect();
    if (shown.top < tools.top || shown.bottom > Math.min(tools.bottom, window.innerHeight)) {
      head.scrollIntoView({ block: "start" });
    }
  }

  // ---- Courses ------------------------------------------------------------------------------

  function clearCourse() {
    courseLayer.replaceChildren();
    for (const old of svg.querySelectorAll(".on-course")) {
      old.classList.remove("on-course");
    }
    removeRings(".from, .to");
    byId("course-list").replaceChildren();
    byId("course-answer").textContent = "";
    byId("course-note").textContent = "";
  }

  // Draws and lists the course between two sectors, in place of any course, pair or selected
  // sector shown before; returns it.
  function plotCourse(from, to) {
    clearCourse();
    clearPair();
    unselectSector();
    byId("course-from").value = isSector(from) ? String(from) : byId("course-from").value;
    byId("course-to").value = isSector(to) ? String(to) : byId("course-to").value;
    const answer = byId("course-answer");
    if (!isSector(from) || !isSector(to)) {
      answer.textContent = `Give two sector numbers, ${FIRST_SECTOR} to ${LAST_SECTOR}.`;
      answer.className = "answer refused";
      return [];
    }
    const tree = courseTree(from);
    const way = courseIn(tree, to);
    if (way.length === 0) {
      answer.textContent = `No known course from ${from} to ${to}.`;
      answer.className = "answer refused";
      byId("course-note").textContent = courseWhyText(tree, to);
      return way;
    }
    const around = detour(tree, to);
    byId("course-note").textContent = around ? avoidedWayText(around) : "";
    const hops = way.length - 1;
    answer.textContent = `${way.join(" > ")} (${hops} ${hops === 1 ? "hop" : "hops"})`;
    answer.className = "answer";
    const list = byId("course-list");
    for (const sector of way) {
      const item = element("li", undefined, { "data-sector": sector });
      item.appendChild(sectorLink(sector));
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

  // An empty "from" is where the trader stands, when that is known.
  function plotFromFields() {
    const typed = byId("course-from").value;
    const from = typed.trim() === "" && here !== null ? here : parseSector(typed);
    return plotCourse(from, parseSector(byId("course-to").value));
  }

  byId("course").addEventListener("submit", (event) => {
    event.preventDefault();
    plotFromFields();
  });
  byId("course-clear").addEventListener("click", () => {
    clearCourse();
    byId("course-from").value = "";
    byId("course-to").value = "";
    byId("course-answer").className = "answer";
  });
  byId("fit").addEventListener("click", fit);
  byId("zoom-in").addEventListener("click", () => zoomAtCentre(1.25, true));
  byId("zoom-out").addEventListener("click", () => zoomAtCentre(0.8, true));

  // ---- Trade pairs, by rank, with the goods each way --------------------------------------

  const rankedPairs = [...data.tradePairs].sort((a, b) => (a.rank ?? 0) - (b.rank ?? 0));
  const pairList = byId("pairs");

  function pairLine(first, second) {
    return svg.querySelector(
      `line.pair[data-from="${first}"][data-to="${second}"], ` +
        `line.pair[data-from="${second}"][data-to="${first}"]`,
    );
  }

  function clearPair() {
    if (!chosenPair) {
      return;
    }
    const [first, second] = chosenPair.sectors;
    const drawn = pairLine(first, second);
    if (drawn) {
      drawn.classList.remove("chosen-pair");
    }
    removeRings(".pair-end");
    const button = pairList.querySelector(`li[data-sectors="${first} ${second}"] button`);
    if (button) {
      button.setAttribute("aria-pressed", "false");
    }
    chosenPair = null;
  }

  // Marks a pair and frames both its ends with every sector a warp joins them to, in place of
  // any course, pair or selected sector shown before.
  function choosePair(pair) {
    clearCourse();
    clearPair();
    unselectSector();
    const [first, second] = pair.sectors;
    const near = new Set([first, second]);
    for (const end of [first, second]) {
      for (const warp of warpsOut.get(end) || []) {
        near.add(warp);
      }
      for (const warp of (warpsIn.get(end) || new Map()).keys()) {
        near.add(warp);
      }
    }
    const points = [...near].map((sector) => markers.get(sector)).filter(Boolean);
    if (points.length > 0) {
      frame(points, largestScale);
    }
    const drawn = pairLine(first, second);
    if (drawn) {
      drawn.classList.add("chosen-pair");
    }
    ring(first, "pair-end");
    ring(second, "pair-end");
    chosenPair = pair;
    const button = pairList.querySelector(`li[data-sectors="${first} ${second}"] button`);
    if (button) {
      button.setAttribute("aria-pressed", "true");
    }
  }

  function goodsWay(from, to, sold) {
    const goods = sold.map(
      (product) => `product ${product + 1}, ${grouped.format(tradedUnits(from, to, product))} units`,
    );
    return element("li", `${from} \u2192 ${to}: ${goods.join("; ") || "nothing"}`, {
      "data-from": from,
      "data-to": to,
    });
  }

  for (const pair of rankedPairs) {
    const [first, second] = pair.sectors;
    const item = element("li", undefined, { "data-sectors": `${first} ${second}` });
    const button = element("button", `${first} \u21c4 ${second}`, {
      type: "button",
      "aria-pressed": "false",
      title: "Show the pair and its neighbours",
    });
    button.addEventListener("click", () => choosePair(pair));
    item.appendChild(button);
    if (pair.volume !== undefined) {
      item.appendChild(
        element("span", ` volume ${grouped.format(pair.volume)} units`, { class: "volume" }),
      );
    }
    const goods = element("ul", undefined, { class: "goods" });
    if (ports.has(first) && ports.has(second)) {
      goods.appendChild(goodsWay(first, second, pair.firstSells || []));
      goods.appendChild(goodsWay(second, first, pair.secondSells || []));
    }
    item.appendChild(goods);
    pairList.appendChild(item);
  }
  byId("pairs-none").hidden = rankedPairs.length > 0;

  // ---- From where the trader stands: what lies near "you are here" -------------------------

  const reached = (tree, sector, within) =>
    tree.hops[sector] >= 0 && (within === null || tree.hops[sector] <= within);
  const byHops = (a, b) => a.hops - b.hops || a.sector - b.sector;

  // A port of the trade asked for: `buys` and `sells` are products 0 to 2, or null for either.
  function tradesAs(port, trade) {
    const buying = (product) => port.products[product].trade === "buying";
    return (trade.buys === null || buying(trade.buys)) && (trade.sells === null || !buying(trade.sells));
  }

  // What lies near the tree's start, nearest first, at most `within` hops away (null: any).
  function nearPorts(tree, trade, within) {
    return data.ports
      .filter((port) => reached(tree, port.sector, within) && tradesAs(port, trade))
      .map((port) => ({ hops: tree.hops[port.sector], sector: port.sector, port }))
      .sort(byHops);
  }

  // Each frontier sector with the travelled sector whose warp leads there: the one before it on
  // its course, or (for the start itself) the first that lists it.
  function nearFrontier(tree, within) {
    return frontier
      .filter((sector) => reached(tree, sector, within))
      .map((sector) => ({
        hops: tree.hops[sector],
        sector,
        from: tree.hops[sector] > 0 ? tree.previous[sector] : Math.min(...warpsIn.get(sector).keys()),
      }))
      .sort(byHops);
  }

  // Each trade pair with the hops to its nearer end; equally near pairs by rank.
  function nearPairs(tree, within) {
    const near = [];
    for (const pair of data.tradePairs) {
      const ends = pair.sectors.filter((sector) => reached(tree, sector, within));
      if (ends.length > 0) {
        near.push({ hops: Math.min(...ends.map((sector) => tree.hops[sector])), pair });
      }
    }
    return near.sort((a, b) => a.hops - b.hops || a.pair.rank - b.pair.rank);
  }

  // Why no course from the tree's start reaches any of `targets` (a Set) within the limit.
  function whyNothing(tree, targets) {
    const nearest = (of) => {
      let found = null;
      for (const sector of [...targets].sort((a, b) => a - b)) {
        if (of.hops[sector] >= 0 && (found === null || of.hops[sector] < of.hops[found])) {
          found = sector;
        }
      }
      return found;
    };
    if (targets.size === 0) {
      return { reason: "noneKnown" };
    }
    if (!travelled.has(tree.from)) {
      return { reason: "startNotTravelled" };
    }
    const beyond = nearest(tree);
    if (beyond !== null) {
      return { reason: "beyondLimit", hops: tree.hops[beyond] };
    }
    const ignoring = courseTree(tree.from, false);
    const end = nearest(ignoring);
    if (end !== null) {
      return { reason: "avoidedOnTheWay", way: avoidedWay(ignoring, end) };
    }
    return { reason: "noKnownWay" };
  }

  // The hops of the tree's course to `to` and the avoided sectors between its ends.
  function avoidedWay(tree, to) {
    const way = courseIn(tree, to);
    return { hops: way.length - 1, avoided: way.slice(1, -1).filter((sector) => avoided.has(sector)) };
  }

  // Where the course to `to` goes round avoided sectors: the shorter way that passes them.
  function detour(tree, to) {
    const ignoring = courseTree(tree.from, false);
    return ignoring.hops[to] < tree.hops[to] ? avoidedWay(ignoring, to) : null;
  }

  // The words the command line uses for the same answers.
  const hopsText = (hops) => `${hops} ${hops === 1 ? "hop" : "hops"}`;
  function sectorsText(sectors) {
    const named = sectors.slice(0, 5);
    if (sectors.length > 5) {
      return `${named.join(", ")} and ${sectors.length - 5} more`;
    }
    return named.length > 1 ? `${named.slice(0, -1).join(", ")} and ${named[named.length - 1]}` : named.join("");
  }
  const avoidedWayText = (way) =>
    `the shortest known way, ${hopsText(way.hops)}, passes the avoided ` +
    `${way.avoided.length === 1 ? "sector" : "sectors"} ${sectorsText(way.avoided)}`;
  function tradeText(trade) {
    const parts = [];
    if (trade.buys !== null) {
      parts.push(`buys product ${trade.buys + 1}`);
    }
    if (trade.sells !== null) {
      parts.push(`sells product ${trade.sells + 1}`);
    }
    return parts.join(" and ");
  }
  function nothingText(kind, from, trade, within) {
    const asked = kind === "ports" ? tradeText(trade) : "";
    const what = { ports: `reported port${asked ? ` that ${asked}` : ""}`,
                   frontier: "frontier sector", pairs: "trade pair" }[kind];
    return `No ${what} can be reached from sector ${from}` +
      `${within === null ? "" : ` within ${hopsText(within)}`}.`;
  }
  function whyText(why, kind, from, trade) {
    switch (why.reason) {
      case "startNotTravelled":
        return `Sector ${from} is not travelled: its warps are unknown.`;
      case "beyondLimit":
        return `The nearest lies ${hopsText(why.hops)} away.`;
      case "avoidedOnTheWay":
        return `Every known way passes an avoided sector: ${avoidedWayText(why.way)}.`;
      case "noKnownWay":
        return `The known warps from sector ${from} lead to none.`;
      default:
        break;
    }
    if (kind === "ports") {
      const asked = tradeText(trade);
      return asked ? `No reported port ${asked}.` : "The trader's computer reports no port.";
    }
    return kind === "frontier"
      ? "Every sector a known warp leads to is travelled: no frontier is known."
      : "The trader knows no trade pair.";
  }

  // Why no course leads from the tree's start to `to`, as the command line says it.
  function courseWhyText(tree, to) {
    const from = tree.from;
    const heard = from === to || [...warpsOut.values()].some((ends) => ends.includes(to));
    const why = whyNothing(tree, new Set(heard ? [to] : []));
    if (why.reason === "noneKnown") {
      return `No known warp leads to sector ${to}.`;
    }
    if (why.reason === "noKnownWay") {
      return `The known warps from sector ${from} do not lead to sector ${to}.`;
    }
    return whyText(why, "course", from, null);
  }

  // ---- You are here: a sector the browser remembers, and the three lists from it ------------

  // Where the trader stands, kept in the browser's local storage under a key of this trader in
  // this game (its stored name and number; the game's first day and the settings that stay
  // fixed while it runs), so that two games, or two traders, never share it.
  const hereKey = (() => {
    const s = data.settings;
    const startDay = ((data.run.dayNumber - s.daysRunning) << 16) >> 16;
    const game = [startDay, s.turnsPerDay, s.initialFighters, s.initialCredits, s.initialHolds,
      s.maximumPlayers, s.maximumSectors, s.maximumPorts, s.maximumPlanets, s.planetsPerSector,
      s.tradersPerCorp, s.shipsPerFedSector, s.stardockSector];
    return `orrel.here:${JSON.stringify([data.trader.storedName, data.trader.playerNumber, game])}`;
  })();
  const storage = (() => {
    try {
      return window.localStorage;
    } catch (refused) {
      return null;  // a browser that keeps nothing for pages from the disk
    }
  })();
  let here = null;

  function remembered() {
    try {
      const sector = parseSector(storage ? storage.getItem(hereKey) || "" : "");
      return isSector(sector) ? sector : null;
    } catch (refused) {
      return null;
    }
  }

  function remember(sector) {
    try {
      if (storage && sector === null) {
        storage.removeItem(hereKey);
      } else if (storage) {
        storage.setItem(hereKey, String(sector));
      }
    } catch (refused) {
      // Not kept: the page still works from it until it is closed.
    }
  }

  const PORT_TRADES = { buys: "buys", sells: "sells" };

  // The port trade the two choices ask for: `buys` and `sells` as products 0 to 2, or null.
  function chosenTrade() {
    const product = byId("near-product").value;
    const trade = { buys: null, sells: null };
    if (product !== "any") {
      trade[PORT_TRADES[byId("near-trade").value]] = Number(product) - 1;
    }
    return trade;
  }

  // One entry of a list: its data, its words, and a button that plots its course from here.
  function nearEntry(attributes, to, parts) {
    const item = element("li", undefined, attributes);
    const plot = element("button", "Course", {
      type: "button",
      class: "plot",
      title: `Plot the course from ${here} to ${to}`,
    });
    plot.addEventListener("click", () => plotCourse(here, to));
    item.appendChild(plot);
    for (const part of parts) {
      item.appendChild(typeof part === "number" ? sectorLink(part) : document.createTextNode(part));
    }
    return item;
  }

  // Fills one list, or says why it is empty.
  function fillNear(kind, entries, entry, targets, trade) {
    const list = byId(`near-${kind}`);
    const answer = byId(`near-${kind}-none`);
    list.replaceChildren(...entries.map(entry));
    if (here === null || entries.length > 0) {
      answer.replaceChildren();
      answer.hidden = true;
      return;
    }
    const why = whyNothing(hereTree, targets);
    answer.replaceChildren(
      element("span", nothingText(kind, here, trade, null), { class: "nothing" }),
      document.createTextNode(" "),
      element("span", whyText(why, kind, here, trade), { class: "why" }),
    );
    answer.hidden = false;
  }

  let hereTree = null;

  // B where the port buys a product, S where it sells it, in the port report's order.
  const tradeLetters = (port) =>
    port.products.map((product) => (product.trade === "buying" ? "B" : "S")).join("");

  function fillPorts() {
    const trade = chosenTrade();
    const targets = new Set(data.ports.filter((p) => tradesAs(p, trade)).map((p) => p.sector));
    const found = hereTree ? nearPorts(hereTree, trade, null) : [];
    fillNear("ports", found, (near) => nearEntry(
      { "data-hops": near.hops, "data-sector": near.sector, "data-trade": tradeLetters(near.port) },
      near.sector,
      [`${hopsText(near.hops)}: `, near.sector,
        ` ${tradeLetters(near.port)}`]),
    targets, trade);
  }

  function fillLists() {
    hereTree = here === null ? null : courseTree(here);
    fillPorts();
    fillNear("frontier", hereTree ? nearFrontier(hereTree, null) : [], (near) => nearEntry(
      { "data-hops": near.hops, "data-sector": near.sector, "data-from": near.from },
      near.sector, [`${hopsText(near.hops)}: `, near.sector, " by ", near.from]),
    new Set(frontier));
    fillNear("pairs", hereTree ? nearPairs(hereTree, null) : [], (near) => {
      const [first, second] = near.pair.sectors;
      const nearer = hereTree.hops[first] === near.hops ? first : second;
      return nearEntry(
        { "data-hops": near.hops, "data-sectors": `${first} ${second}`, "data-rank": near.pair.rank },
        nearer, [`${hopsText(near.hops)}: `, first, " \u21c4 ", second,
          `, rank ${near.pair.rank}`]);
    }, new Set(data.tradePairs.flatMap((pair) => pair.sectors)));
  }

  // Makes `sector` (or nothing, with null) where the trader stands: remembered, ringed on the
  // map, the course's start, and the lists worked out from it. False for a number that is no
  // sector.
  function setHere(sector, keep = true) {
    const answer = byId("here-answer");
    if (sector !== null && !isSector(sector)) {
      answer.textContent = `Type a sector number, ${FIRST_SECTOR} to ${LAST_SECTOR}.`;
      answer.className = "answer refused";
      return false;
    }
    const from = byId("course-from");
    if (from.value === "" || (here !== null && from.value === String(here))) {
      from.value = sector === null ? "" : String(sector);
    }
    here = sector;
    if (keep) {
      remember(sector);
    }
    removeRings(".here");
    byId("here-sector").value = sector === null ? "" : String(sector);
    byId("here-lists").hidden = sector === null;
    byId("here-forget").disabled = sector === null;
    if (sector !== null) {
      ring(sector, "here");
      answer.textContent = markers.has(sector) ? `Sector ${sector}.` :
        `Sector ${sector}: the trader knows nothing of it.`;
    } else {
      answer.textContent = "";
    }
    answer.className = "answer";
    fillLists();
    return true;
  }

  byId("here").addEventListener("submit", (event) => {
    event.preventDefault();
    setHere(parseSector(byId("here-sector").value));
  });
  byId("here-forget").addEventListener("click", () => setHere(null));
  for (const id of ["near-product", "near-trade"]) {
    byId(id).addEventListener("change", () => {
      byId("near-trade").disabled = byId("near-product").value === "any";
      fillPorts();
    });
  }
  byId("near-trade").disabled = true;
  setHere(remembered(), false);

  // ---- The trader's deployments -----------------------------------------------------------

  function fillDeployments(id, entries, cells) {
    const table = byId(id);
    const body = table.querySelector("tbody");
    const rows = document.createDocumentFragment();
    for (const entry of entries) {
      const row = document.createElement("tr");
      row.dataset.sector = String(entry.sector);
      const place = document.createElement("td");
      place.appendChild(sectorLink(entry.sector));
      row.appendChild(place);
      for (const [text, number] of cells(entry)) {
        const cell = document.createElement("td");
        cell.textContent = text;
        if (number) {
          cell.className = "number";
        }
        row.appendChild(cell);
      }
      rows.appendChild(row);
    }
    body.appendChild(rows);
    table.hidden = entries.length === 0;
  }
  // Listed once the page is ready: a large game's lists take longer to make than the rest.
  function listDeployments() {
    fillDeployments("fighter-deployments", data.fighterScan.sectors, (f) => [
      [grouped.format(f.count), true],
      [f.owner, false],
      [f.mode ? MODE_WORDS[f.mode] : "", false],
    ]);
    fillDeployments("mine-deployments", data.mineScan.sectors, (m) => [
      [grouped.format(m.count), true],
      [m.owner, false],
    ]);
    byId("deployments-none").hidden =
      data.fighterScan.sectors.length + data.mineScan.sectors.length > 0;
    document.body.dataset.listed = "true";
  }

  // ---- Exploration ------------------------------------------------------------------------

  if (data.exploration) {
    byId("explored-travelled").textContent = grouped.format(data.exploration.travelled);
    byId("explored-ends").textContent = grouped.format(data.exploration.knownOnlyAsWarpEnd);
  }
  byId("frontier-count").textContent = grouped.format(frontier.length);
  byId("frontier-switch").addEventListener("change", (event) => {
    svg.classList.toggle("show-frontier", event.target.checked);
  });

  // ---- The changes since an earlier export (a run with --changes) --------------------------

  // Each change as the console printed it; one about a sector on the map is a link to it, and
  // every such sector is ringed. Null when the run compared with nothing.
  const changes = JSON.parse(byId("orrel-changes").textContent);
  const changedSectors = new Set();
  if (Array.isArray(changes)) {
    const list = byId("change-list");
    for (const change of changes) {
      const item = element("li");
      if (markers.has(change.sector)) {
        item.appendChild(element("button", change.text, {
          type: "button",
          class: "link",
          "data-link": String(change.sector),
        }));
        changedSectors.add(change.sector);
      } else {
        item.textContent = change.text;
      }
      list.appendChild(item);
    }
    for (const sector of changedSectors) {
      ring(sector, "changed");
    }
    byId("changes").hidden = false;
  }

  // ---- The legend: every mark the page shows, in words ------------------------------------

  const LEGEND_PICTURE = { width: 30, height: 22 };  // as the style sheet sizes it
  // A small picture of a mark, drawn with the drawing's own classes so that it looks as the
  // map shows it: `view` is its view box in drawing units, `parts` what it holds.
  function picture(view, parts, classes) {
    const box = make("svg", { viewBox: view.join(" "), class: `mark ${classes || ""}` });
    box.setAttribute("aria-hidden", "true");
    // Outlines as wide as on the map: the drawing units of one of its pixels.
    const px = Math.max(view[2] / LEGEND_PICTURE.width, view[3] / LEGEND_PICTURE.height);
    box.style.setProperty("--px", String(px));
    box.style.setProperty("--badge-px", String(px));
    for (const part of parts) {
      box.appendChild(part);
    }
    return box;
  }
  const markerBox = [-22, -22, 44, 44];
  const sectorGroup = (classes, extra) => {
    const group = make("g", { class: `sector ${classes}` });
    if (extra) {
      group.appendChild(extra);
    }
    group.appendChild(make("circle", { class: "dot", cx: 0, cy: 0, r: markerRadius }));
    return group;
  };
  const sectorMark = (classes, extra) => picture(markerBox, [sectorGroup(classes, extra)]);
  // A badge as drawn: the first one of its kind, copied.
  const badgeMark = (selector) => {
    const drawn = svg.querySelector(`#sectors ${selector}`);
    const box = drawn.getBBox();
    const room = 2;
    return picture(
      [box.x - room, box.y - room, box.width + 2 * room, box.height + 2 * room],
      [drawn.cloneNode(false)],
    );
  };
  const lineMark = (classes) =>
    picture([-24, -8, 48, 16], [make("line", { class: classes, x1: -20, y1: 0, x2: 20, y2: 0 })]);
  const ringMark = (kind, classes) =>
    picture(markerBox, [
      sectorGroup(classes || "travelled"),
      make("circle", { class: `ring ${kind}`, cx: 0, cy: 0, r: markerRadius + 4 }),
    ]);
  const has = (selector) => svg.querySelector(selector) !== null;
  const LEGEND = [
    ["travelled", "a sector travelled", () => has("#sectors > g.travelled"),
      () => sectorMark("travelled")],
    ["far", "known only as a warp\u2019s end", () => has("#sectors > g.far"),
      () => sectorMark("far")],
    ["known", "known otherwise: avoided, deployments, StarDock", () => has("#sectors > g.known"),
      () => sectorMark("known")],
    ["port", "a port (zoomed in: B buys, S sells, for each of its 3 products)",
      () => has("#sectors > g.port"), () => sectorMark("travelled port")],
    ["dock", "the StarDock", () => has("#sectors > g.dock"), () => sectorMark("travelled dock")],
    ["avoided", "avoided", () => has("#sectors .avoid"),
      () => sectorMark("travelled", make("circle", { class: "avoid", cx: 0, cy: 0, r: 19 }))],
    ["fighters-personal", "your fighters", () => has("#sectors .fig.fp"),
      () => badgeMark(".fig.fp")],
    ["fighters-corp", "your corporation\u2019s fighters", () => has("#sectors .fig.fc"),
      () => badgeMark(".fig.fc")],
    ["mines-personal", "your mines", () => has("#sectors .mine.mp"), () => badgeMark(".mine.mp")],
    ["mines-corp", "your corporation\u2019s mines", () => has("#sectors .mine.mc"),
      () => badgeMark(".mine.mc")],
    ["warp", "a warp both ways", () => has("#warps line.warp:not(.oneway):not(.unknown):not(.pair)"),
      () => lineMark("warp")],
    ["oneway", "a warp one way", () => has("#warps line.oneway"), () => lineMark("warp oneway")],
    ["unknown", "a warp, its return unknown", () => has("#warps line.unknown"),
      () => lineMark("warp unknown")],
    ["pair", "a trade pair", () => has("#warps line.pair"), () => lineMark("warp pair")],
    // What the page adds.
    ["selected", "the selected sector (clicked, found or followed from a list)", () => true,
      () => ringMark("selected", "travelled chosen")],
    ["course", "a course", () => true, () => picture([-24, -8, 48, 16], [
      make("polyline", { class: "course", points: "-20,0 20,0" })])],
    ["course-from", "where the course starts", () => true, () => ringMark("from")],
    ["here", "you are here", () => true, () => ringMark("here")],
    ["course-to", "where the course ends", () => true, () => ringMark("to")],
    ["chosen-pair", "the trade pair chosen, and its ends", () => has("#warps line.pair"),
      () => lineMark("warp pair chosen-pair")],
    ["changed", "a sector where something changed since the earlier export",
      () => changedSectors.size > 0, () => ringMark("changed")],
    ["frontier", "the frontier, when highlighted: sectors to explore next",
      () => frontier.length > 0, () => {
        const mark = sectorMark("far frontier");
        mark.classList.add("show-frontier");
        return mark;
      }],
    ["overview", "the view, on the overview (when zoomed in)", () => true, () => {
      const mark = element("span", undefined, { class: "mark overview-mark" });
      mark.setAttribute("aria-hidden", "true");
      return mark;
    }],
  ];
  const legendList = byId("legend-marks");
  for (const [mark, words, shown, draw] of LEGEND) {
    if (!shown()) {
      continue;
    }
    const item = element("li", undefined, { "data-mark": mark });
    item.appendChild(draw());
    item.appendChild(element("span", words));
    legendList.appendChild(item);
  }

  // ---- Ready ------------------------------------------------------------------------------

  byId("map-title").textContent = document.title;
  byId("tools").hidden = false;
  document.body.classList.add("interactive");
  fit();
  window.orrel = {
    course,
    plotCourse,
    search,
    focusSector,
    selectSector,
    showPanel: selectSector,
    choosePair: (first, second) => {
      const pair = rankedPairs.find((p) => p.sectors[0] === first && p.sectors[1] === second);
      if (pair) {
        choosePair(pair);
      }
      return Boolean(pair);
    },
    clearSelection,
    setHere,
    here: () => here,
    near: (sector, trade = { buys: null, sells: null }) => {
      const tree = courseTree(sector);
      return {
        ports: nearPorts(tree, trade, null),
        frontier: nearFrontier(tree, null),
        pairs: nearPairs(tree, null),
      };
    },
    fit,
    zoomBy: zoomAtCentre,
    panBy: (dx, dy) => panBy(dx, dy),
    // As a wheel turned at the map's centre, a key or a drag do.
    wheel: (factor) => {
      const area = areaSize();
      zoomAt(factor, area.width / 2, area.height / 2, true);
    },
    drag: (dx, dy) => panBy(dx, dy, true),
    view: () => ({ ...view, fitScale: fitScale(), largestScale, drawing: { ...drawing } }),
    export: data,
    changes,
    readyAt: undefined,
  };
  // The first frame drawn with the tools in place: the page is ready.
  requestAnimationFrame(() =>
    setTimeout(() => {
      window.orrel.readyAt = performance.now();
      document.body.dataset.ready = "true";
      setTimeout(listDeployments, 0);
    }, 0),
  );
})();
