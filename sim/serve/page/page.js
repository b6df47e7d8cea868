// The live bench's page: the gauges as the host draws them, the mouse as the
// panel gives it, a moving map and the controls, all through the JSON API.
"use strict";

const $ = (id) => document.getElementById(id);

// What the page knows; tests read it too.
const bench = {
  state: null,
  rate: 1,
  faceSerial: 0,
  shownFaceSerial: 0,
  latencies: [], // milliseconds from a press to the face that answered it
  trail: [],
  trailSerial: -1,
  drawn: null, // where the last map drawing put things, in canvas pixels
  mapDraws: 0, // how many times the map was drawn
  scale: 1, // of the faces
};
window.skelbor = bench;

// ---------------------------------------------------------------------------
// The API.

async function api(method, path, body) {
  const response = await fetch(path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) {
    showMessage(answer.error || `${method} ${path}: ${response.status}`);
    throw new Error(answer.error);
  }
  return answer;
}

function send(method, path, body) {
  api(method, path, body).catch(() => {}); // the message shows the fault
}

let messageTimer = 0;
function showMessage(text) {
  const box = $("message");
  box.textContent = text;
  box.hidden = false;
  clearTimeout(messageTimer);
  messageTimer = setTimeout(() => { box.hidden = true; }, 6000);
}

// ---------------------------------------------------------------------------
// The faces.

const faces = { gps: $("face-gps"), icon: $("face-icon") };
const faceSizes = { gps: [250, 130], icon: [50, 25] }; // gauge pixels
const FACE_GAP = 12; // CSS pixels between the faces (page.css)
// The least height of the map in CSS pixels: 240, or more in a tall window.
const mapLeastHeight = () => Math.max(240, Math.round(0.35 * window.innerHeight));
let scaleChoice = "fit";
// A press waiting for the face it changes: when and at which face serial.
let pendingPress = null;

function px(element, property) {
  return parseFloat(getComputedStyle(element)[property]) || 0;
}

// The largest enlargement, in quarters, at which the faces fit the panel's
// width and leave the map at least its least height in the window below
// them: side by side where that keeps them large enough, else the icon under
// the display. On a phone the width decides.
function fitScale() {
  const panel = $("panel");
  const main = document.querySelector("main");
  const width = panel.clientWidth - px(panel, "paddingLeft") - px(panel, "paddingRight");
  const facesHeight = document.querySelector(".faces").offsetHeight;
  const mapSection = $("map-section");
  const around = document.querySelector("header").offsetHeight + px(main, "paddingTop") +
    px(main, "paddingBottom") + px(main, "rowGap") + (panel.offsetHeight - facesHeight) +
    (mapSection.offsetHeight - canvas.offsetHeight) + mapLeastHeight();
  const height = window.innerHeight - around;
  const [gpsWidth, gpsHeight] = faceSizes.gps;
  const [iconWidth, iconHeight] = faceSizes.icon;
  const besideByHeight = height / gpsHeight;
  const beside = Math.min((width - FACE_GAP) / (gpsWidth + iconWidth), besideByHeight, 4);
  const under = Math.min(width / gpsWidth, (height - FACE_GAP) / (gpsHeight + iconHeight), 4);
  const best = beside >= Math.min(2, besideByHeight) ? beside : Math.max(beside, under);
  return Math.max(0.5, Math.floor(best * 4) / 4);
}

function sizeFaces() {
  const scale = scaleChoice === "fit" ? fitScale() : Number(scaleChoice);
  bench.scale = scale;
  for (const [gauge, img] of Object.entries(faces)) {
    const [width, height] = faceSizes[gauge];
    img.style.width = `${width * scale}px`;
    img.style.height = `${height * scale}px`;
  }
  const frame = $("gps-frame");
  frame.style.minWidth = `${faceSizes.gps[0] * scale}px`;
  frame.style.minHeight = `${faceSizes.gps[1] * scale}px`;
}

// The faces, then the map below them, fitted to the window.
function layout() {
  sizeFaces();
  resizeCanvas();
}

function loadFaces(serial) {
  for (const [gauge, img] of Object.entries(faces)) {
    const next = new Image();
    next.onload = () => {
      if (serial < bench.shownFaceSerial && gauge === "gps") return; // an older one came late
      img.src = next.src;
      if (gauge !== "gps") return;
      bench.shownFaceSerial = serial;
      if (pendingPress && serial > pendingPress.faceSerial) {
        const press = pendingPress;
        pendingPress = null;
        requestAnimationFrame(() => bench.latencies.push(performance.now() - press.time));
      }
    };
    next.src = `/api/face/${gauge}.png?serial=${serial}`;
  }
}

function gaugePixel(event) {
  const img = event.currentTarget;
  const rect = img.getBoundingClientRect();
  const x = Math.floor(((event.clientX - rect.left) / rect.width) * img.naturalWidth);
  const y = Math.floor(((event.clientY - rect.top) / rect.height) * img.naturalHeight);
  return {
    gauge: img.dataset.gauge,
    x: Math.min(Math.max(x, 0), img.naturalWidth - 1),
    y: Math.min(Math.max(y, 0), img.naturalHeight - 1),
  };
}

// Mouse requests go one after another: a release must never overtake its press.
let mouseQueue = Promise.resolve();
function sendMouse(path, body) {
  mouseQueue = mouseQueue.then(() => api("POST", path, body)).catch(() => {});
}

let held = false;
function release() {
  if (!held) return;
  held = false;
  sendMouse("/api/release", {});
}

const cursors = { hand: "pointer", uparrow: "n-resize", downarrow: "s-resize", none: "default" };
let hoverAsked = null; // the pixel asked about, or null
let hoverWanted = null; // the latest pixel the mouse is over
let hoverTimer = 0;
let mouseAt = { x: 0, y: 0 };

async function askHover() {
  if (hoverAsked || !hoverWanted) return;
  const pixel = hoverWanted;
  hoverAsked = pixel;
  try {
    const view = await api("GET", `/api/hover?gauge=${pixel.gauge}&x=${pixel.x}&y=${pixel.y}`);
    if (hoverWanted && hoverWanted.gauge === pixel.gauge) {
      faces[pixel.gauge].style.cursor = cursors[view.cursor] || "default";
      const text = view.tooltip || (view.helpId ? `(help id ${view.helpId})` : "");
      showTooltip(text);
    }
  } catch (error) {
    // shown as a message
  } finally {
    hoverAsked = null;
    if (hoverWanted && (hoverWanted.x !== pixel.x || hoverWanted.y !== pixel.y)) askHover();
  }
}

function showTooltip(text) {
  const tip = $("tooltip");
  tip.textContent = text;
  tip.hidden = text === "";
  tip.style.left = `${mouseAt.x + 14}px`;
  tip.style.top = `${mouseAt.y + 18}px`;
}

// Pointer events: a mouse, a finger or a pen. A finger held on a button holds
// it as the left mouse button does; only a mouse has a right button.
for (const img of Object.values(faces)) {
  img.addEventListener("contextmenu", (event) => event.preventDefault());
  img.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 && event.button !== 2) return;
    event.preventDefault();
    const pixel = gaugePixel(event);
    pendingPress = { time: performance.now(), faceSerial: bench.shownFaceSerial };
    if (event.button === 0) {
      held = true;
      sendMouse("/api/press", pixel);
    } else {
      sendMouse("/api/click", { ...pixel, button: "right" });
    }
  });
  img.addEventListener("pointerup", release);
  img.addEventListener("pointercancel", release);
  img.addEventListener("pointerleave", () => {
    release();
    hoverWanted = null;
    clearTimeout(hoverTimer);
    $("tooltip").hidden = true;
  });
  img.addEventListener("pointermove", (event) => {
    if (event.pointerType !== "mouse") return; // tooltips follow a resting mouse only
    mouseAt = { x: event.clientX, y: event.clientY };
    const pixel = gaugePixel(event);
    if (hoverWanted && hoverWanted.x === pixel.x && hoverWanted.y === pixel.y) return;
    hoverWanted = pixel;
    $("tooltip").hidden = true;
    clearTimeout(hoverTimer);
    hoverTimer = setTimeout(askHover, 120); // as a tooltip waits for the mouse to rest
  });
}
window.addEventListener("blur", release);
window.addEventListener("pointerup", release);
window.addEventListener("pointercancel", release);

$("scale").addEventListener("change", (event) => {
  scaleChoice = event.target.value;
  layout();
});

// ---------------------------------------------------------------------------
// The map.

const canvas = $("map");
const context = canvas.getContext("2d");
const view = { lat: 0, lon: 0, nmPerPixel: 0.04, follow: true };
const world = { airports: [], navaids: [], centre: null, radius: 0, asking: false, serial: 0 };
const DEG = Math.PI / 180;

function project(lat, lon) {
  const east = (lon - view.lon) * 60 * Math.cos(view.lat * DEG);
  const north = (lat - view.lat) * 60;
  return { x: canvas.width / 2 + east / view.nmPerPixel, y: canvas.height / 2 - north / view.nmPerPixel };
}

function unproject(x, y) {
  const north = (canvas.height / 2 - y) * view.nmPerPixel;
  const east = (x - canvas.width / 2) * view.nmPerPixel;
  return { lat: view.lat + north / 60, lon: view.lon + east / 60 / Math.cos(view.lat * DEG) };
}

function distanceNm(a, b) {
  const dLat = (b.lat - a.lat) * DEG;
  const dLon = (b.lon - a.lon) * DEG;
  const h = Math.sin(dLat / 2) ** 2 + Math.cos(a.lat * DEG) * Math.cos(b.lat * DEG) * Math.sin(dLon / 2) ** 2;
  return (2 * 6371000 * Math.asin(Math.min(1, Math.sqrt(h)))) / 1852;
}

function viewRadiusNm() {
  return Math.min(300, (Math.hypot(canvas.width, canvas.height) / 2) * view.nmPerPixel * 1.2);
}

async function fetchWorld() {
  const radius = viewRadiusNm();
  if (world.asking) return;
  if (world.centre && distanceNm(world.centre, view) < world.radius / 4 &&
      Math.abs(Math.log(radius / world.radius)) < 0.5) return;
  world.asking = true;
  try {
    const centre = { lat: view.lat, lon: view.lon };
    const data = await api("GET", `/api/map?lat=${centre.lat}&lon=${centre.lon}&radius=${radius.toFixed(2)}`);
    Object.assign(world, data, { centre, radius, serial: world.serial + 1 });
    requestDraw();
  } catch (error) {
    // shown as a message
  } finally {
    world.asking = false;
  }
}

// The map as wide as its column and as high as the window leaves below its
// top (at most 3/4 of its width, at least its least height), drawn at the
// screen's own pixels.
function resizeCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const section = $("map-section");
  const below = section.getBoundingClientRect().bottom - canvas.getBoundingClientRect().bottom +
    px(document.querySelector("main"), "paddingBottom");
  const top = canvas.getBoundingClientRect().top + window.scrollY;
  const cssWidth = canvas.clientWidth;
  const cssHeight = Math.round(Math.max(mapLeastHeight(),
    Math.min(cssWidth * 0.75, window.innerHeight - top - below)));
  canvas.style.height = `${cssHeight}px`;
  const width = Math.max(1, Math.round(cssWidth * ratio));
  const height = Math.max(1, Math.round(cssHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    requestDraw();
  }
}

// Labels go on in order of priority; one that would cover a label already
// placed, the aircraft or the map's furniture, or reach over the map's edge,
// is left out.
const PRIORITY = { facility: 0, inUse: 1, other: 2 };
let labels = [];
let taken = [];

function overlaps(a, b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

function proposeLabel(text, x, y, colour, priority, order) {
  labels.push({ text, x, y, colour, priority, order });
}

function placeLabels() {
  const placed = [];
  const ratio = window.devicePixelRatio || 1;
  labels.sort((a, b) => a.priority - b.priority || a.order - b.order);
  const height = 14 * ratio;
  const gap = 7 * ratio;
  for (const label of labels) {
    const width = context.measureText(label.text).width;
    // Above right of the symbol, below right, above left, below left.
    const box = [[gap, -height - 3 * ratio], [gap, 3 * ratio], [-gap - width, -height - 3 * ratio],
      [-gap - width, 3 * ratio]]
      .map(([dx, dy]) => ({ x: label.x + dx, y: label.y + dy, w: width, h: height }))
      .find((b) => b.x >= 0 && b.y >= 0 && b.x + b.w <= canvas.width && b.y + b.h <= canvas.height &&
        !taken.some((other) => overlaps(b, other)));
    if (!box) continue;
    taken.push(box);
    context.fillStyle = label.colour;
    context.fillText(label.text, box.x, box.y + height - 2 * ratio);
    placed.push({ text: label.text, priority: label.priority, ...box });
  }
  return placed;
}

function circleNm(centre, nm, colour, dashed) {
  const p = project(centre.lat, centre.lon);
  context.beginPath();
  context.setLineDash(dashed ? [6, 4] : []);
  context.strokeStyle = colour;
  context.lineWidth = 2;
  context.arc(p.x, p.y, nm / view.nmPerPixel, 0, 2 * Math.PI);
  context.stroke();
  context.setLineDash([]);
}

function drawNavaid(navaid, priority, order) {
  const p = project(navaid.lat, navaid.lon);
  if (p.x < -20 || p.y < -20 || p.x > canvas.width + 20 || p.y > canvas.height + 20) return;
  const colour = navaid.kind === "NDB" ? "#9453bd" : "#1f77b4";
  context.strokeStyle = colour;
  context.lineWidth = 1.5;
  context.beginPath();
  if (navaid.kind === "NDB") {
    context.arc(p.x, p.y, 5, 0, 2 * Math.PI);
  } else if (navaid.kind === "DME" || navaid.kind === "TACAN") {
    context.rect(p.x - 5, p.y - 5, 10, 10);
  } else {
    for (let i = 0; i <= 6; i++) {
      const angle = (i * Math.PI) / 3;
      context[i === 0 ? "moveTo" : "lineTo"](p.x + 6 * Math.cos(angle), p.y + 6 * Math.sin(angle));
    }
  }
  context.stroke();
  proposeLabel(navaid.ident, p.x, p.y, colour, priority, order);
}

function drawAirport(airport, priority, order) {
  const p = project(airport.lat, airport.lon);
  if (p.x < -50 || p.y < -50 || p.x > canvas.width + 50 || p.y > canvas.height + 50) return;
  context.strokeStyle = "#464646";
  context.lineWidth = Math.max(2, 0.03 / view.nmPerPixel);
  for (const [lat1, lon1, lat2, lon2] of airport.runways) {
    const a = project(lat1, lon1);
    const b = project(lat2, lon2);
    context.beginPath();
    context.moveTo(a.x, a.y);
    context.lineTo(b.x, b.y);
    context.stroke();
  }
  context.lineWidth = 1;
  context.beginPath();
  context.arc(p.x, p.y, 3, 0, 2 * Math.PI);
  context.stroke();
  if (priority < PRIORITY.other || view.nmPerPixel < 0.08 || airport.runways.length > 2) {
    proposeLabel(airport.ident, p.x, p.y, "#222", priority, order);
  }
}

function drawAircraft(aircraft) {
  const p = project(aircraft.lat, aircraft.lon);
  context.save();
  context.translate(p.x, p.y);
  context.rotate(aircraft.heading * DEG);
  context.fillStyle = "#d62728";
  context.strokeStyle = "#fff";
  context.beginPath();
  context.moveTo(0, -12);
  context.lineTo(8, 9);
  context.lineTo(0, 4);
  context.lineTo(-8, 9);
  context.closePath();
  context.fill();
  context.stroke();
  context.restore();
  taken.push({ x: p.x - 14, y: p.y - 14, w: 28, h: 28 });
  return p;
}

// A round length of about a fifth of the map, as a bar in the corner.
function drawScaleBar() {
  const target = (canvas.width / 5) * view.nmPerPixel;
  const step = [1, 2, 5].map((m) => m * 10 ** Math.floor(Math.log10(target)))
    .filter((n) => n <= target).pop() || target;
  const length = step / view.nmPerPixel;
  const x = 20;
  const y = canvas.height - 20;
  context.strokeStyle = "#000";
  context.lineWidth = 2;
  context.beginPath();
  context.moveTo(x, y - 6);
  context.lineTo(x, y);
  context.lineTo(x + length, y);
  context.lineTo(x + length, y - 6);
  context.stroke();
  context.fillStyle = "#000";
  context.fillText(`${step} NM`, x + length / 2 - 12, y - 8);
}

function drawNorthArrow() {
  const x = canvas.width - 30;
  const y = 45;
  context.fillStyle = "#000";
  context.beginPath();
  context.moveTo(x, y - 25);
  context.lineTo(x + 8, y);
  context.lineTo(x, y - 6);
  context.lineTo(x - 8, y);
  context.closePath();
  context.fill();
  context.fillText("N", x - 4, y + 14);
}

// Where the scale bar (bottom left, at most a fifth of the width) and the
// north arrow (top right) go: no label there.
function furniture() {
  return [
    { x: 0, y: canvas.height - 48, w: canvas.width / 5 + 40, h: 48 },
    { x: canvas.width - 44, y: 0, w: 44, h: 66 },
  ];
}

// The navaids in use: the one the Navaids page shows, the ILS of the Runways page.
function identsShown(state) {
  const idents = new Set();
  for (const [name, element] of Object.entries(state.screen || {})) {
    if (name !== "navaidIdent" && !name.startsWith("runwayIls")) continue;
    for (const word of element.text.split(/[^A-Za-z0-9]+/)) if (word) idents.add(word);
  }
  return idents;
}

// Everything the map shows, as one text: the map is drawn again only when it
// changed.
function mapKey() {
  const state = bench.state;
  const parts = [canvas.width, canvas.height, view.lat, view.lon, view.nmPerPixel, world.serial,
    bench.trailSerial, bench.trail.length];
  if (state) {
    const a = state.aircraft;
    parts.push(a.lat, a.lon, a.heading, state.steering, JSON.stringify(state.facility),
      JSON.stringify(state.directTo), [...identsShown(state)].join());
  }
  return parts.join("|");
}

// Asking for an animation frame makes the browser compose one: only when
// the map changed, at most once a frame.
let drawnKey = "";
let drawWanted = false;
function requestDraw() {
  if (drawWanted || mapKey() === drawnKey) return;
  drawWanted = true;
  requestAnimationFrame(() => {
    drawWanted = false;
    drawnKey = mapKey();
    draw();
  });
}

function draw() {
  const state = bench.state;
  bench.mapDraws += 1;
  labels = [];
  taken = furniture();
  context.fillStyle = "#f6f5ef";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.font = `${Math.round(12 * (window.devicePixelRatio || 1))}px sans-serif`;
  const facility = state && state.facility ? state.facility.ident : null;
  const shown = state ? identsShown(state) : new Set();
  const directTo = state && state.directTo ? state.directTo.ident : null;
  // The rest in the order the server sent them, nearest the map's centre first.
  world.airports.forEach((airport, i) => drawAirport(airport,
    airport.ident === facility ? PRIORITY.facility
      : airport.ident === directTo ? PRIORITY.inUse : PRIORITY.other, i));
  world.navaids.forEach((navaid, i) => drawNavaid(navaid,
    shown.has(navaid.ident) ? PRIORITY.inUse : PRIORITY.other, world.airports.length + i));
  if (!state) {
    drawScaleBar();
    drawNorthArrow();
    bench.drawn = { labels: placeLabels() };
    return;
  }
  const drawn = { facility: null, directTo: null };
  if (bench.trail.length > 1) {
    context.strokeStyle = "#d62728";
    context.lineWidth = 2;
    context.beginPath();
    bench.trail.forEach(([lat, lon], i) => {
      const p = project(lat, lon);
      context[i === 0 ? "moveTo" : "lineTo"](p.x, p.y);
    });
    context.stroke();
  }
  if (state.facility) {
    circleNm(state.facility, Math.max(1.2, 10 * view.nmPerPixel), "#2ca02c", false);
    drawn.facility = project(state.facility.lat, state.facility.lon);
    if (state.steering) circleNm(state.facility, 2, "#ff7f0e", true);
  }
  if (state.directTo && state.directTo.lat !== undefined) {
    const from = project(state.aircraft.lat, state.aircraft.lon);
    const to = project(state.directTo.lat, state.directTo.lon);
    context.strokeStyle = "#e377c2";
    context.lineWidth = 2;
    context.setLineDash([10, 5]);
    context.beginPath();
    context.moveTo(from.x, from.y);
    context.lineTo(to.x, to.y);
    context.stroke();
    context.setLineDash([]);
    drawn.directTo = to;
  }
  drawn.aircraft = { ...drawAircraft(state.aircraft), heading: state.aircraft.heading };
  drawScaleBar();
  drawNorthArrow();
  drawn.labels = placeLabels();
  drawn.labelsProposed = labels.length;
  bench.drawn = drawn;
}

let drag = null;
canvas.addEventListener("mousedown", (event) => {
  const ratio = canvas.width / canvas.clientWidth;
  const x = event.offsetX * ratio;
  const y = event.offsetY * ratio;
  if ($("place-mode").checked) {
    const place = unproject(x, y);
    send("POST", "/api/aircraft", { lat: place.lat, lon: place.lon });
    return;
  }
  drag = { x, y, lat: view.lat, lon: view.lon };
  canvas.style.cursor = "grabbing";
});
canvas.addEventListener("mousemove", (event) => {
  if (!drag) return;
  const ratio = canvas.width / canvas.clientWidth;
  const dx = event.offsetX * ratio - drag.x;
  const dy = event.offsetY * ratio - drag.y;
  view.lat = drag.lat + (dy * view.nmPerPixel) / 60;
  view.lon = drag.lon - (dx * view.nmPerPixel) / 60 / Math.cos(view.lat * DEG);
  view.follow = false;
  $("follow").checked = false;
  requestDraw();
});
window.addEventListener("mouseup", () => {
  if (!drag) return;
  drag = null;
  canvas.style.cursor = "";
  fetchWorld();
});
function zoom(factor) {
  view.nmPerPixel = Math.min(2, Math.max(0.002, view.nmPerPixel * factor));
  requestDraw();
  fetchWorld();
}
canvas.addEventListener("wheel", (event) => {
  event.preventDefault();
  zoom(event.deltaY > 0 ? 1.25 : 0.8);
}, { passive: false });
$("zoom-in").addEventListener("click", () => zoom(0.8));
$("zoom-out").addEventListener("click", () => zoom(1.25));
$("follow").addEventListener("change", (event) => {
  view.follow = event.target.checked;
  if (view.follow && bench.state) centreOnAircraft();
});
$("place-mode").addEventListener("change", (event) => canvas.classList.toggle("placing", event.target.checked));
window.addEventListener("resize", layout);

function centreOnAircraft() {
  view.lat = bench.state.aircraft.lat;
  view.lon = bench.state.aircraft.lon;
  fetchWorld();
}

// ---------------------------------------------------------------------------
// The state.

function degrees(value) {
  return `${Math.round(value).toString().padStart(3, "0")}°`;
}

// Texts and values are written only when they change: the state comes 18
// times a second, mostly the same.
function setText(id, text) {
  const element = $(id);
  if (element.textContent !== text) element.textContent = text;
}

function lamp(id, on) {
  setText(id, on ? "on" : "off");
  $(id).classList.toggle("on", on);
}

function fillIfIdle(id, value) {
  const input = $(id);
  const text = String(value);
  if (document.activeElement !== input && input.dataset.edited !== "yes" && input.value !== text) {
    input.value = text;
  }
}

async function fetchTrail() {
  const full = await api("GET", "/api/state");
  bench.trail = full.trail;
  bench.trailSerial = full.trailSerial;
  showRate(full.rate);
}

function showState(state) {
  bench.state = state;
  const a = state.aircraft;
  if (state.trailSerial !== bench.trailSerial) {
    bench.trailSerial = state.trailSerial;
    bench.trail = [];
    fetchTrail().catch(() => {});
  } else {
    const last = bench.trail[bench.trail.length - 1];
    if (!last || distanceNm({ lat: last[0], lon: last[1] }, a) > view.nmPerPixel * 2) {
      bench.trail.push([a.lat, a.lon]);
      if (bench.trail.length > 20000) bench.trail.splice(0, 10000);
    }
  }
  lamp("lamp-steering", state.steering);
  lamp("lamp-autopilot", a.autopilot);
  lamp("lamp-hold", a.headingHold);
  setText("selected-heading", `${degrees(a.selectedHeading)} magnetic`);
  if ($("window-closed").hidden !== state.windowOpen) {
    $("window-closed").hidden = state.windowOpen;
    faces.gps.style.visibility = state.windowOpen ? "visible" : "hidden";
  }
  const t = Math.floor(state.simTime);
  setText("sim-time",
    `${Math.floor(t / 3600)}:${String(Math.floor(t / 60) % 60).padStart(2, "0")}:${String(t % 60).padStart(2, "0")}`);
  setText("aircraft-now",
    `${a.lat.toFixed(4)} ${a.lon.toFixed(4)}, heading ${degrees(a.heading)} true, ` +
    `track ${degrees(a.track)}, ground speed ${a.groundSpeed.toFixed(0)} kt`);
  fillIfIdle("lat", a.lat.toFixed(5));
  fillIfIdle("lon", a.lon.toFixed(5));
  fillIfIdle("heading", a.heading.toFixed(0));
  fillIfIdle("knots", a.airspeed.toFixed(0));
  fillIfIdle("wind-from", state.wind.from);
  fillIfIdle("wind-knots", state.wind.knots);
  for (const button of document.querySelectorAll("[data-units]")) {
    button.classList.toggle("chosen", Number(button.dataset.units) === state.units);
  }
  setText("geticao", JSON.stringify(state.getIcao));
  setText("direct-to", state.directTo
    ? (state.directTo.ident || `${state.directTo.icao.trim()} (not in the world)`)
    : "none");
  showKeyEvents(state.keyEvents);
  setText("settings", state.settings);
  checkSetIcao(state);
  if (view.follow) {
    view.lat = a.lat;
    view.lon = a.lon;
    fetchWorld();
  }
  requestDraw();
}

let keysShown = 0;
function showKeyEvents(events) {
  const list = $("key-events");
  if (events.length && events[events.length - 1].serial < keysShown) {
    // The module was loaded anew: its events count from 1 again.
    keysShown = 0;
    list.replaceChildren();
  }
  for (const event of events) {
    if (event.serial <= keysShown) continue;
    keysShown = event.serial;
    const item = document.createElement("li");
    item.value = event.serial;
    item.textContent = `${event.id} ${event.name || "(unknown)"} ${event.value}`;
    list.prepend(item);
    while (list.children.length > 40) list.lastChild.remove();
  }
}

function showRate(rate) {
  bench.rate = rate;
  for (const button of document.querySelectorAll("[data-rate]")) {
    button.classList.toggle("chosen", Number(button.dataset.rate) === rate);
  }
}

// ---------------------------------------------------------------------------
// Controls.

for (const button of document.querySelectorAll("[data-rate]")) {
  button.addEventListener("click", async () => {
    const answer = await api("POST", "/api/rate", { rate: Number(button.dataset.rate) });
    showRate(answer.rate);
  });
}
for (const button of document.querySelectorAll("[data-units]")) {
  button.addEventListener("click", () => send("POST", "/api/units", { units: Number(button.dataset.units) }));
}
for (const id of ["lat", "lon", "heading", "knots", "wind-from", "wind-knots"]) {
  $(id).addEventListener("input", () => { $(id).dataset.edited = "yes"; });
}
function settle(ids) {
  for (const id of ids) $(id).dataset.edited = "";
}
$("aircraft-form").addEventListener("submit", (event) => {
  event.preventDefault();
  send("POST", "/api/aircraft", {
    lat: Number($("lat").value), lon: Number($("lon").value),
    heading: Number($("heading").value), knots: Number($("knots").value),
  });
  settle(["lat", "lon", "heading", "knots"]);
});
$("wind-form").addEventListener("submit", (event) => {
  event.preventDefault();
  send("POST", "/api/wind", { from: Number($("wind-from").value), knots: Number($("wind-knots").value) });
  settle(["wind-from", "wind-knots"]);
});
// SetICAO as another module of the panel calls it: with an ident of one to
// four letters or digits, in capitals (the module builds the GPS module's
// "A      KSEA" from it). Typed in any case, or in that form as GetICAO shows
// it. The display then tells whether the module found the airport.
let setIcaoAsked = null; // { ident, frame }

function identOf(typed) {
  const text = typed.trim().toUpperCase();
  const gpsForm = /^A\s+([A-Z0-9]{1,4})$/.exec(text);
  const ident = gpsForm ? gpsForm[1] : text;
  return /^[A-Z0-9]{1,4}$/.test(ident) ? ident : null;
}

$("seticao-form").addEventListener("submit", async (event) => {
  event.preventDefault();
  const typed = $("seticao").value;
  const ident = identOf(typed);
  setIcaoAsked = null;
  if (!ident) {
    setText("seticao-result", `"${typed.trim()}" is not an ident: one to four letters or digits`);
    return;
  }
  setText("seticao-result", `SetICAO("${ident}") …`);
  try {
    const answer = await api("POST", "/api/seticao", { icao: ident });
    setIcaoAsked = { ident, frame: answer.frame };
    if (bench.rate === 0) {
      setText("seticao-result", `SetICAO("${ident}"): paused, the module looks it up when the simulation runs`);
    }
  } catch (error) {
    setText("seticao-result", "");
  }
});

// Half a second after the call the module has looked the ident up: the
// Airport page then shows the airport's name, or the ident alone.
function checkSetIcao(state) {
  if (!setIcaoAsked || state.frame < setIcaoAsked.frame + 9) return;
  const { ident } = setIcaoAsked;
  setIcaoAsked = null;
  const screen = state.screen;
  const shown = [0, 1, 2, 3].map((i) => (screen[`airportIdentChar${i}`] || { text: "" }).text)
    .join("").trim();
  if (!screen.airportName) {
    setText("seticao-result", `the module found no airport ${ident}`);
  } else if (shown !== ident) {
    setText("seticao-result", `no airport ${ident}: the module shows ${shown}, the next one it knows`);
  } else {
    setText("seticao-result", `${ident}: ${screen.airportName.text.trim()}`);
  }
}

// ---------------------------------------------------------------------------
// Live: one stream of events carries every change.

function connect() {
  const events = new EventSource("/api/events");
  events.addEventListener("open", () => {
    bench.shownFaceSerial = 0; // a server started anew counts its faces from 1 again
    $("status").textContent = "live";
    $("status").classList.add("live");
  });
  events.addEventListener("error", () => {
    $("status").classList.remove("live");
    if (events.readyState !== EventSource.CLOSED) {
      $("status").textContent = "reconnecting…";
      return;
    }
    // The server answered, but refused the stream: it serves a bounded
    // number of live pages at once. Try again in a while.
    $("status").textContent = "refused: too many live pages are open";
    showMessage("The bench serves a limited number of live pages at once: close another one.");
    setTimeout(connect, 5000);
  });
  events.addEventListener("face", (event) => {
    bench.faceSerial = Number(event.data);
    loadFaces(bench.faceSerial);
  });
  events.addEventListener("state", (event) => showState(JSON.parse(event.data)));
}

async function start() {
  layout();
  const state = await api("GET", "/api/state");
  bench.trail = state.trail;
  bench.trailSerial = state.trailSerial;
  showRate(state.rate);
  view.lat = state.aircraft.lat;
  view.lon = state.aircraft.lon;
  showState(state);
  loadFaces(0);
  connect();
}

start().catch((error) => showMessage(`the bench does not answer: ${error.message}`));
