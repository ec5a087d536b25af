// Keeps the bright parts of the scene. The pass draws into a target half the
// game's 960 x 540 picture, an even number of times smaller than the scene, so
// every pixel centre lies on the corner of four scene texels and one linear
// fetch averages them, which softens the cut. Only the nearly
// white (luminance above 0.9) passes, so fog keeps its cloud shading under a
// soft glow.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;

void main() {
    vec3 colour = TEXTURE(textureSampler, texCoord).rgb;
    float brightness = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(colour * smoothstep(0.9, 1.0, brightness), 1.0);
}
