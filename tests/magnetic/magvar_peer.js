// The peer the model is checked against: the npm package magvar, an
// independent implementation of the same World Magnetic Model.
//   node magvar_peer.js YYYY-MM-DD LAT,LON ...
// prints the declination (degrees east) at each place, sea level, 00:00 UTC.
const { magvar } = require("magvar");

const [date, ...places] = process.argv.slice(2);
const when = new Date(`${date}T00:00:00Z`);
if (Number.isNaN(when.getTime())) {
  console.error(`magvar_peer: "${date}" is not a date YYYY-MM-DD`);
  process.exit(2);
}
for (const place of places) {
  const [latitude, longitude] = place.split(",").map(Number);
  console.log(magvar(latitude, longitude, 0, when));
}
