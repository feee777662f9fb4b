// Logs in to a provider with the third-party @iptv/xtream-api client and lists
// every kind, to show the provider speaks the player API as panels do.
// Usage: node check.mjs BASE_URL USER PASSWORD LIVE MOVIES SERIES
import { Xtream } from '@iptv/xtream-api';

const [url, username, password, live, movies, series] = process.argv.slice(2);
if (!series) {
  console.error('usage: node check.mjs BASE_URL USER PASSWORD LIVE MOVIES SERIES');
  process.exit(2);
}

let failures = 0;
function expect(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures += 1;
}

const xtream = new Xtream({ url, username, password });

const profile = await xtream.getProfile();
expect(profile.auth === 1 && profile.status === 'Active', 'logs in');
const server = await xtream.getServerInfo();
expect(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(server.time_now) && Number.isInteger(server.timestamp_now),
  'server info has the panel clock');

for (const [name, load] of [['live', () => xtream.getChannelCategories()],
  ['movie', () => xtream.getMovieCategories()], ['series', () => xtream.getShowCategories()]]) {
  const categories = await load();
  expect(Array.isArray(categories) && categories.length > 0 && categories.every((c) => c.category_name),
    `lists ${name} categories (${categories.length})`);
}

const channels = await xtream.getChannels();
expect(channels.length === Number(live), `lists ${channels.length} channels of ${live}`);
expect(channels.every((c) => c.url.endsWith(`/live/${username}/${password}/${c.stream_id}.ts`)),
  'channel URLs are player URLs');
const firstCategory = channels[0].category_id;
const inCategory = await xtream.getChannels({ categoryId: firstCategory });
expect(inCategory.length > 0 && inCategory.every((c) => c.category_id === firstCategory),
  'lists the channels of one category');

const movieList = await xtream.getMovies();
expect(movieList.length === Number(movies), `lists ${movieList.length} movies of ${movies}`);
const movie = await xtream.getMovie({ movieId: movieList[0].stream_id });
expect(movie.info.name === movieList[0].name, 'reads a movie\'s details');
const range = await fetch(movie.url, { headers: { Range: 'bytes=0-99' } });
expect(range.status === 206 && (await range.arrayBuffer()).byteLength === 100, 'the movie URL serves byte ranges');

const shows = await xtream.getShows();
expect(shows.length === Number(series), `lists ${shows.length} series of ${series}`);
const show = await xtream.getShow({ showId: shows[0].series_id });
const episodes = Object.values(show.episodes).flat();
expect(show.info.name === shows[0].name && episodes.length > 0, `reads a series with ${episodes.length} episodes`);
expect(episodes.every((e) => e.url.includes(`/series/${username}/${password}/${e.id}.`)), 'episode URLs are player URLs');

const archive = channels.find((c) => c.tv_archive === 1);
const guide = await xtream.getFullEPG({ channelId: archive.stream_id });
expect(guide.epg_listings.length > 0 && guide.epg_listings.some((l) => l.has_archive === 1),
  `reads a guide of ${guide.epg_listings.length} programmes with archive`);
const next = await xtream.getShortEPG({ channelId: archive.stream_id, limit: 2 });
expect(next.epg_listings.length === 2, 'reads the next programmes');

console.log(failures ? `${failures} checks failed` : 'all checks passed');
process.exit(failures ? 1 : 0);
